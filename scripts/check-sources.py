#!/usr/bin/env python3
"""Checks the sources for rules the compiler does not enforce, printing each offence as file:line.

- A folder of app/model/ includes only from its own folder, the model folders before it in
  MODEL_ORDER and platform/; never from the screens (shell/, desktop/, ui/).
- Nothing under app/model/ or app/platform/ includes a Qt Widgets header.
- No coroutine returns a member (`co_return name_;`): QCoro moves the returned value out, which
  empties the member.
- No coroutine takes a parameter by reference: the caller's object may be gone when the
  coroutine resumes; coroutines take their parameters by value.
- No `co_await QtConcurrent::run(...)`: g++ 12 may destroy the temporaries of a co_await
  expression twice, which releases the future (and what its task captured) one time too many;
  the future is made in a statement of its own and then awaited.

Exits with 1 when it finds an offence.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
MODEL_ORDER = ["base", "text", "settings", "records", "catalogue", "library", "navigation",
               "network", "downloads", "reader", "player", "section", "accounts"]
SCREEN_FOLDERS = {"shell", "desktop", "ui"}
QT_INCLUDE_ROOT = pathlib.Path("/usr/include/x86_64-linux-gnu/qt6")
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inl"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
MEMBER_RETURN = re.compile(r'\bco_return\s+(?:this\s*->\s*)?[A-Za-z_][A-Za-z0-9_]*_\s*;')
# The head of a function that returns a task: its name and its parameter list.
TASK_FUNCTION = re.compile(r'QCoro::Task<[^;{}()]*?>\s*\n?\s*([A-Za-z_][\w:]*)\s*\(([^()]*)\)'
                           r'\s*(?:const\s*)?(?:override\s*)?\{')
AWAITED_TEMPORARY_FUTURE = re.compile(r'\bco_await\s+QtConcurrent::run\b')
COROUTINE_KEYWORD = re.compile(r'\bco_(?:await|return|yield)\b')


def sources_under(*folders):
    for folder in folders:
        for path in sorted((ROOT / folder).rglob("*")):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                yield path


def numbered_lines(path):
    with open(path, encoding="utf-8", errors="replace") as source:
        yield from enumerate(source, start=1)


def widget_only_headers():
    """Headers of the Qt Widgets module that no other module also ships (qaction.h is in both)."""
    def names(module):
        folder = QT_INCLUDE_ROOT / module
        return {entry.name for entry in folder.iterdir()} if folder.is_dir() else set()

    widgets = names("QtWidgets")
    if not widgets:
        sys.exit(f"check-sources: no Qt Widgets headers under {QT_INCLUDE_ROOT}/QtWidgets")
    return widgets - names("QtGui") - names("QtCore")


def model_include_offence(folder, included):
    top = included.split("/", 1)[0] if "/" in included else None
    if top in SCREEN_FOLDERS:
        return f'includes the screens ("{included}")'
    if top in MODEL_ORDER and MODEL_ORDER.index(top) > MODEL_ORDER.index(folder):
        return f'includes "{included}" from a model folder above "{folder}"'
    return None


def widgets_include_offence(included, widget_headers):
    if included.startswith("QtWidgets/") or included == "QtWidgets":
        return f"includes Qt Widgets (<{included}>)"
    if "/" not in included and included in widget_headers:
        return f"includes Qt Widgets (<{included}>)"
    return None


def body_after(text, opening):
    """The text of the braced body that starts at `opening` (the index of its "{")."""
    depth = 0
    for index in range(opening, len(text)):
        if text[index] == "{":
            depth += 1
        elif text[index] == "}":
            depth -= 1
            if depth == 0:
                return text[opening:index]
    return text[opening:]


def reference_parameter_offences(path, relative):
    text = path.read_text(encoding="utf-8", errors="replace")
    for match in TASK_FUNCTION.finditer(text):
        parameters = match.group(2)
        if "&" not in parameters:
            continue
        if not COROUTINE_KEYWORD.search(body_after(text, match.end() - 1)):
            continue  # returns another function's task without suspending itself
        number = text.count("\n", 0, match.start(1)) + 1
        yield (f"{relative}:{number}: coroutine {match.group(1)} takes a parameter by "
               f"reference; take it by value: ({parameters.strip()})")


def check():
    offences = []
    widget_headers = widget_only_headers()
    model_root = ROOT / "app" / "model"

    for path in sources_under("app/model", "app/platform"):
        relative = path.relative_to(ROOT)
        folder = None
        if path.is_relative_to(model_root):
            folder = path.relative_to(model_root).parts[0]
            if folder not in MODEL_ORDER:
                offences.append(f"{relative}:1: model folder \"{folder}\" is not in the folder order")
                folder = None
        for number, line in numbered_lines(path):
            match = INCLUDE.match(line)
            if not match:
                continue
            included = match.group(2).strip()
            problems = [widgets_include_offence(included, widget_headers)]
            if folder is not None and match.group(1) == '"':
                problems.append(model_include_offence(folder, included))
            offences += [f"{relative}:{number}: {problem}" for problem in problems if problem]

    for path in sources_under("app", "host", "tests"):
        relative = path.relative_to(ROOT)
        for number, line in numbered_lines(path):
            if MEMBER_RETURN.search(line):
                offences.append(f"{relative}:{number}: returns a member from a coroutine "
                                f"(it is moved out; return a copy): {line.strip()}")
            if AWAITED_TEMPORARY_FUTURE.search(line):
                offences.append(f"{relative}:{number}: awaits a future made in the same "
                                f"expression (make it in a statement of its own): {line.strip()}")
        offences += reference_parameter_offences(path, relative)
    return offences


def main():
    offences = check()
    for offence in offences:
        print(offence, file=sys.stderr)
    if offences:
        print(f"check-sources: {len(offences)} offence(s)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
