#!/usr/bin/env python3
# The tools' own tests (tests/tools/CMakeLists.txt). Each works in a temporary folder of its own.
import os
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # no __pycache__ left in the checkout
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class CheckIncludes(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="kesm2-tools-test-")
        self.env = dict(os.environ, XDG_CACHE_HOME=os.path.join(self.dir.name, "cache"))
        self.env.setdefault("KESM2_BUILD_DIR", os.path.join(ROOT, "build"))

    def tearDown(self):
        self.dir.cleanup()

    def write(self, name, text):
        path = os.path.join(self.dir.name, name)
        with open(path, "w") as f:
            f.write(text)
        return path

    def run_tool(self, *files):
        return subprocess.run([os.path.join(ROOT, "tools/check-includes"), *files], capture_output=True, text=True,
                              env=self.env)

    def test_a_file_that_leans_on_its_neighbours_is_named_with_its_error(self):
        # Compiled after a file that includes <string>, as a unity batch would, this header builds.
        leaning = self.write("leaning.h", "#pragma once\ninline std::string name() { return \"x\"; }\n")
        whole = self.write("whole.cpp", "#include <string>\nstd::string other() { return \"y\"; }\n")
        run = self.run_tool(leaning, whole)
        self.assertNotEqual(run.returncode, 0, run.stdout + run.stderr)
        self.assertIn("leaning.h does not compile on its own", run.stdout)
        self.assertIn("error", run.stdout)
        self.assertNotIn("whole.cpp", run.stdout)
        self.assertIn("1 of 2 files do not compile", run.stderr)

    def test_a_file_that_compiled_is_compiled_again_only_once_changed(self):
        whole = self.write("whole.h", "#pragma once\n#include <string>\ninline std::string other() { return \"y\"; }\n")
        first = self.run_tool(whole)
        self.assertEqual(first.returncode, 0, first.stdout + first.stderr)
        again = self.run_tool(whole)
        self.assertIn("1 of 1 files unchanged", again.stderr)
        self.write("whole.h", "#pragma once\ninline std::string other() { return \"y\"; }\n")
        changed = self.run_tool(whole)
        self.assertNotEqual(changed.returncode, 0, changed.stderr)


if __name__ == "__main__":
    unittest.main()
