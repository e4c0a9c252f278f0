#!/usr/bin/env python3
# The tools' own tests (tests/tools/CMakeLists.txt). Each works in a temporary folder of its own.
import argparse
import contextlib
import io
import os
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # no __pycache__ left in the checkout
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "lib"))
import tool_module  # noqa: E402


def load_tool(name):
    return tool_module.load_tool(ROOT, name)


def git(folder, *args):
    env = dict(os.environ, GIT_AUTHOR_NAME="t", GIT_AUTHOR_EMAIL="t@example.com", GIT_COMMITTER_NAME="t",
               GIT_COMMITTER_EMAIL="t@example.com")
    return subprocess.run(["git", "-C", folder, *args], check=True, capture_output=True, text=True, env=env).stdout.strip()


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


class CheckIncludesInAFreshClone(unittest.TestCase):
    """CI's clone holds nothing since it was made: its own base would be its own commit."""

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="kesm2-tools-test-")
        self.tool = load_tool("check-includes")
        self.tool.CACHE = os.path.join(self.dir.name, "cache")
        self.origin = os.path.join(self.dir.name, "origin")
        os.makedirs(os.path.join(self.origin, "platform"))
        git(self.origin, "init", "-q", "-b", "main")
        for n in range(12):
            self.write(f"platform/unit{n:02}.cpp", f"int unit{n}() {{ return {n}; }}\n")
        git(self.origin, "add", ".")
        git(self.origin, "commit", "-q", "-m", "start")
        self.start = git(self.origin, "rev-parse", "HEAD")

    def tearDown(self):
        self.dir.cleanup()

    def write(self, name, text):
        with open(os.path.join(self.origin, name), "w") as f:
            f.write(text)

    def submit(self, name, text):
        """A commit on the origin that changes `name`, with the base recorded as a committer records it."""
        self.write(name, text)
        with contextlib.redirect_stderr(io.StringIO()):
            load_tool("record-base").record(self.origin)
        git(self.origin, "add", ".")
        git(self.origin, "commit", "-q", "-m", f"change {name}")

    def order_in_clone(self, name):
        clone = os.path.join(self.dir.name, name)
        git(self.dir.name, "clone", "-q", self.origin, clone)
        self.tool.ROOT = clone
        said = io.StringIO()
        with contextlib.redirect_stderr(said):
            files, first = self.tool.in_order(argparse.Namespace(base=None, all=True))
        return files, first, said.getvalue()

    def test_the_files_the_submission_changed_come_first_and_the_rest_in_the_commits_own_order(self):
        self.submit("platform/unit07.cpp", "int unit7() { return 70; }\n")
        files, first, said = self.order_in_clone("clone")
        self.assertEqual((files[0], first), ("platform/unit07.cpp", {"platform/unit07.cpp"}), said)
        self.assertEqual(sorted(files), [f"platform/unit{n:02}.cpp" for n in range(12)])
        self.assertIn(f"1 files changed against {self.start[:12]}", said)
        self.assertIn(".ci/base", said)
        self.assertEqual(self.order_in_clone("clone-again")[0], files, "two runs of one commit, two orders")
        # The next submission, which changed no source, orders the others otherwise.
        self.submit("notes.txt", "a note\n")
        later, later_first, said = self.order_in_clone("later-clone")
        self.assertEqual(later_first, {"platform/unit07.cpp"}, said)  # still since the start
        self.assertNotEqual(later[1:], files[1:])

    def test_without_a_recorded_base_the_last_commit_is_the_submission(self):
        self.write("platform/unit03.cpp", "int unit3() { return 30; }\n")
        git(self.origin, "commit", "-q", "-am", "no base recorded")
        files, first, said = self.order_in_clone("clone")
        self.assertEqual((files[0], first), ("platform/unit03.cpp", {"platform/unit03.cpp"}), said)
        self.assertIn("first parent", said)
        self.assertIn("there is no .ci/base", said)


class BenchCompare(unittest.TestCase):
    def setUp(self):
        self.tool = load_tool("bench-compare")
        self.dir = tempfile.TemporaryDirectory(prefix="kesm2-tools-test-")

    def tearDown(self):
        self.dir.cleanup()

    def stops(self, call):
        err = io.StringIO()
        with contextlib.redirect_stderr(err), self.assertRaises(SystemExit) as stop:
            call()
        return str(stop.exception.code) + err.getvalue()

    def test_keep_takes_a_new_or_empty_folder_whole_and_refuses_any_other(self):
        here = os.getcwd()
        try:
            os.chdir(self.dir.name)
            self.assertEqual(self.tool.parse(["--keep", "results"]).keep, os.path.join(self.dir.name, "results"))
            os.mkdir("empty")
            self.assertEqual(self.tool.parse(["--keep", "empty"]).keep, os.path.join(self.dir.name, "empty"))
            os.mkdir("earlier")
            self.write_file("earlier/transcript.txt")
            self.write_file("plain")
            for name in ("earlier", ".", "plain"):
                self.assertIn("name a new or empty folder", self.stops(lambda: self.tool.parse(["--keep", name])), name)
            self.assertTrue(os.path.exists("earlier/transcript.txt"))
        finally:
            os.chdir(here)

    def write_file(self, name):
        with open(name, "w") as f:
            f.write("kept\n")

    def test_parallel_defaults_to_half_the_cores_this_process_may_use(self):
        allowed = os.sched_getaffinity(0)
        try:
            for count, expected in ((1, 1), (2, 1), (4, 2)):
                if len(allowed) < count:
                    continue
                os.sched_setaffinity(0, sorted(allowed)[:count])
                self.assertEqual(self.tool.parse([]).parallel, expected, count)
        finally:
            os.sched_setaffinity(0, allowed)

    def test_a_fresh_clone_with_no_change_asks_for_a_base(self):
        origin, clone = os.path.join(self.dir.name, "origin"), os.path.join(self.dir.name, "clone")
        os.mkdir(origin)
        git(origin, "init", "-q", "-b", "main")
        for n in ("1", "2"):
            self.tool_file(origin, "a.txt", n)
            git(origin, "add", "a.txt")
            git(origin, "commit", "-q", "-m", n)
        git(self.dir.name, "clone", "-q", origin, clone)
        self.tool.ROOT = clone
        options = self.tool.parse([])
        said = self.stops(lambda: self.tool.choose_base(options))
        self.assertIn("--base", said)
        self.assertIn("reflog", said)
        # Given, or with a change to measure, the base is taken, and why is said.
        self.assertEqual(self.tool.choose_base(self.tool.parse(["--base", "HEAD~1"])), ("HEAD~1", "given by --base"))
        self.tool_file(clone, "a.txt", "3")
        base, why = self.tool.choose_base(options)
        self.assertEqual(base, git(clone, "rev-parse", "HEAD"))
        self.assertIn("reflog", why)

    def tool_file(self, folder, name, text):
        with open(os.path.join(folder, name), "w") as f:
            f.write(text)

    def test_both_sides_take_one_unit_a_component_only_when_both_know_how(self):
        knowing, older = os.path.join(self.dir.name, "knowing"), os.path.join(self.dir.name, "older")
        for folder, text in ((knowing, 'set(KESM2_UNITY_BATCH 8 CACHE STRING "")\n'), (older, "project(x)\n")):
            os.mkdir(folder)
            self.tool_file(folder, "CMakeLists.txt", text)
        both = self.tool.build_settings([knowing, knowing])
        self.assertEqual((both["KESM2_UNITY"], both["KESM2_UNITY_BATCH"]), ("ON", "0"))
        self.assertEqual(self.tool.build_settings([older, knowing])["KESM2_UNITY"], "OFF")
        self.assertNotIn("KESM2_UNITY_BATCH", self.tool.build_settings([knowing, older]))
        for settings in (both, self.tool.build_settings([older, knowing])):
            self.assertEqual((settings["CMAKE_BUILD_TYPE"], settings["KESM2_SANITIZE"]), ("Release", ""))


if __name__ == "__main__":
    unittest.main()
