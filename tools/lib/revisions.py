# The revision a change is measured against, shared by the tools that look at "what this checkout changed"
# (tools/bench-compare, tools/check-includes).
import subprocess


def git(root, *args):
    return subprocess.run(["git", "-C", root, *args], check=True, capture_output=True, text=True).stdout.strip()


def default_base(root):
    """(commit, why): the commit this checkout started from. Where main stood when the checkout was made (the
    oldest entry of main's reflog): the last main that landed, however many commits were made on main
    since. A checkout without that history falls back to the merge base of HEAD and main (or origin/main).
    In a fresh clone the oldest entry of main's reflog is the clone's own commit."""
    try:
        start = git(root, "rev-list", "--walk-reflogs", "main").split()[-1]
        git(root, "merge-base", "--is-ancestor", start, "HEAD")
        return start, "where main stood when this checkout was made (the oldest entry of main's reflog)"
    except (subprocess.CalledProcessError, IndexError):
        pass
    for branch in ("main", "origin/main"):
        try:
            return git(root, "merge-base", "HEAD", branch), f"the merge base of HEAD and {branch}"
        except subprocess.CalledProcessError:
            continue
    return git(root, "rev-parse", "HEAD"), "HEAD (no branch main to start from)"


def changed_files(root, base):
    """The files of the working tree that differ from `base` (uncommitted changes included) or are new and
    not ignored, relative to `root`; deleted files are left out."""
    names = git(root, "diff", "--name-only", "--diff-filter=d", "-z", base).split("\0")
    names += git(root, "ls-files", "--others", "--exclude-standard", "-z").split("\0")
    return sorted({n for n in names if n})


def tree_is_clean(root):
    """Whether the working tree holds nothing but HEAD: no change, no new file that is not ignored."""
    return git(root, "status", "--porcelain") == ""
