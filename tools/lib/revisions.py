# The revision a change is measured against, shared by the tools that look at "what this checkout changed"
# (tools/bench-compare, tools/check-includes, tools/record-base).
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


# The file in the tree that names the commit a submission started from, for a clone that has nothing else
# to go by (CI's fresh clone, whose own base is its own commit): tools/record-base writes it.
RECORDED_BASE = ".ci/base"


def recorded_commit(root):
    """(commit, None): the commit RECORDED_BASE names, as this checkout's history knows it; (None, why not)."""
    try:
        with open(f"{root}/{RECORDED_BASE}") as f:
            named = next((line.strip() for line in f if line.strip() and not line.startswith("#")), "")
    except OSError:
        return None, f"there is no {RECORDED_BASE}"
    if not named:
        return None, f"{RECORDED_BASE} names no commit"
    try:
        return git(root, "rev-parse", "--verify", "--quiet", named + "^{commit}"), None
    except subprocess.CalledProcessError:
        return None, f"{RECORDED_BASE} names {named[:12]}, which this checkout's history does not hold"


def recorded_base(root):
    """(commit, None) when RECORDED_BASE names a commit of HEAD's history before HEAD; else (None, why not)."""
    commit, problem = recorded_commit(root)
    if not commit:
        return None, problem
    if commit == git(root, "rev-parse", "HEAD"):
        return None, f"{RECORDED_BASE} names HEAD itself"
    try:
        git(root, "merge-base", "--is-ancestor", commit, "HEAD")
    except subprocess.CalledProcessError:
        return None, f"{RECORDED_BASE} names {commit[:12]}, which HEAD does not descend from"
    return commit, None


def submission_base(root):
    """(commit, why): the base of the files a submission changed. The checkout's own base (default_base)
    where it has one; a clone that holds nothing since it was made (its base is HEAD itself and the tree is
    clean: CI's fresh clone) takes the commit the submission recorded in RECORDED_BASE, else HEAD's first
    parent (the last commit, or what the last merge brought)."""
    base, why = default_base(root)
    head = git(root, "rev-parse", "HEAD")
    if base != head or not tree_is_clean(root):
        return base, why
    recorded, problem = recorded_base(root)
    if recorded:
        return recorded, f"the commit this submission started from, recorded in {RECORDED_BASE} (a clone that changed nothing)"
    try:
        parent = git(root, "rev-parse", "--verify", "--quiet", "HEAD^1")
        return parent, f"HEAD's first parent, as {problem} (a clone that changed nothing)"
    except subprocess.CalledProcessError:
        return head, f"HEAD, which has no parent, as {problem}"


def changed_files(root, base):
    """The files of the working tree that differ from `base` (uncommitted changes included) or are new and
    not ignored, relative to `root`; deleted files are left out."""
    names = git(root, "diff", "--name-only", "--diff-filter=d", "-z", base).split("\0")
    names += git(root, "ls-files", "--others", "--exclude-standard", "-z").split("\0")
    return sorted({n for n in names if n})


def tree_is_clean(root):
    """Whether the working tree holds nothing but HEAD: no change, no new file that is not ignored."""
    return git(root, "status", "--porcelain") == ""
