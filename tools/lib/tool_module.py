# A tool of tools/ (a script without the .py ending) loaded as a module, for the tools and tests that use
# its functions.
import importlib.machinery
import os
import types


def load_tool(root, name):
    """tools/NAME of the checkout at `root`, run as a module named NAME with "_" for "-"."""
    loader = importlib.machinery.SourceFileLoader(name.replace("-", "_"), os.path.join(root, "tools", name))
    module = types.ModuleType(loader.name)
    module.__file__ = loader.path
    loader.exec_module(module)
    return module
