#!/usr/bin/env python3
"""Checks the sources for rules the compiler does not enforce, printing each offence as file:line.

- A folder of app/model/ includes only from its own folder, the model folders before it in
  MODEL_ORDER and platform/; never from the screens (shell/, desktop/, kit/, ui/).
- Nothing under app/model/ or app/platform/ includes a Qt Widgets header.
- The screens stand on a floor of their own: app/ui/kit/ (look, containers, buttons, popups,
  the image cache, key intents) includes no screen; the feature folders (catalogue/, reader/,
  player/, section/, accounts/, compact/) include the kit and the model, never each other; the
  main window (desktop/) opens the features; the root view (shell/) stands on all of them. An
  include names a screen when the file is under app/ui/ (the model has folders of the same
  names).
- Screens never reach the library: nothing under app/ui/ includes a header of app/model/library/;
  screens ask the state holders, which read and write it. Only the entry (shell/Main.cpp) opens
  the library at start.
- No coroutine returns a member (`co_return name_;`): QCoro moves the returned value out, which
  empties the member.
- No coroutine takes a parameter by reference: the caller's object may be gone when the
  coroutine resumes; coroutines take their parameters by value.
- No `co_await QtConcurrent::run(...)`: g++ 12 may destroy the temporaries of a co_await
  expression twice, which releases the future (and what its task captured) one time too many;
  the future is made in a statement of its own and then awaited.
- A member coroutine reaches its object after a co_await only once a guard has been tested:
  the object may have been deleted while the coroutine waited. A guard is a `QPointer` the
  coroutine declares, to the object or to what owns it; between each co_await and the next use of a
  member (a name ending in "_", `this`, a member function of the class, or `guard->...`) the
  text must test the guard (`!self`, `if (self`, `self &&`). The member functions are read from
  the class's header next to the source.
- No coroutine keeps a reference made before a co_await (`auto& name = ...;`) and uses it after:
  what it refers to may be gone by then; copy it, or look it up again.
- No coroutine uses a raw pointer parameter after a co_await: what it points to may have been
  deleted while the coroutine waited; take a `QPointer` and test it, or copy what is needed.
- No co_await is an operand of `?:`, `&&` or `||`: g++ 12 may destroy the temporaries of such an
  expression twice; await in a statement of its own and branch on the result.
- The process environment is written only at the program's start (host/main.cpp), before any
  thread runs: a thread reading it while it is written may crash.
- No service or state holder is found by walking up the widget parents (`read<Holder>(widget)`,
  a `ProviderScope`, the old `NavigationKeys`): a failed lookup there is a silent null. Screens
  get what they use through their constructors or from the application object.
- No widget pointer is kept process-wide: no `static` variable and no variable at namespace
  scope holds a `QPointer` or a pointer to a widget, page, stack, dialog, window or view.

Exits with 1 when it finds an offence. An argument names another tree to check (the tests
check the rules on small trees of their own).
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
MODEL_ORDER = ["base", "text", "settings", "records", "catalogue", "library", "navigation",
               "network", "downloads", "lists", "reader", "player", "section", "accounts"]
SCREEN_FOLDERS = {"shell", "desktop", "kit", "ui"}
# The one screen source that reaches the library: the entry, which opens it at start.
LIBRARY_OPENER = "app/ui/shell/Main.cpp"
QT_INCLUDE_ROOT = pathlib.Path("/usr/include/x86_64-linux-gnu/qt6")
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inl"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
MEMBER_RETURN = re.compile(r'\bco_return\s+(?:this\s*->\s*)?[A-Za-z_][A-Za-z0-9_]*_\s*;')
# The head of a function that returns a task: its name and its parameter list.
TASK_FUNCTION = re.compile(r'QCoro::Task<[^;{}()]*?>\s*\n?\s*([A-Za-z_][\w:]*)\s*\(([^()]*)\)'
                           r'\s*(?:const\s*)?(?:override\s*)?\{')
AWAITED_TEMPORARY_FUTURE = re.compile(r'\bco_await\s+QtConcurrent::run\b')
COROUTINE_KEYWORD = re.compile(r'\bco_(?:await|return|yield)\b')
CO_AWAIT = re.compile(r'\bco_await\b')
GUARD_DECLARATION = re.compile(r'QPointer<[^;]*?>\s+(\w+)\s*[({]')
REFERENCE_LOCAL = re.compile(r'(?:^|[;{}]\s*)(?:const\s+)?[\w:<>, ]*?&\s*(\w+)\s*=[^=]')
PARENT_LOOKUP = re.compile(r'\bread<\s*[\w:]+\s*>\s*\(|\bProviderScope\b|\bNavigationKeys\b')
WIDGET_POINTER_TYPE = (r'(?:QPointer<\s*[\w:]+\s*>|[\w:]*(?:Widget|Stack|Page\w*|Dialog|Window|View)'
                       r'\s*\*)')
STATIC_WIDGET_POINTER = re.compile(
    r'(?:\bstatic\s+(?:inline\s+)?|^(?:inline\s+)?)(?:const\s+)?' + WIDGET_POINTER_TYPE +
    r'\s*\w+\s*(?:[=;{]|\[)')
CLASS_HEAD = r'\b(?:class|struct)\s+(?:\w+\s+)?{name}\b[^;{{]*\{{'
MEMBER_FUNCTION = re.compile(r'\b([A-Za-z_]\w*)\s*\(')
NOT_MEMBER_NAMES = {"if", "for", "while", "switch", "return", "sizeof", "decltype", "static_cast",
                    "Q_OBJECT", "Q_PROPERTY", "Q_EMIT", "Q_SIGNALS", "Q_SLOTS", "signals",
                    "explicit", "operator", "co_await", "co_return", "emit", "noexcept",
                    "alignas", "static_assert", "Q_DISABLE_COPY", "Q_INVOKABLE", "override"}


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
    if top in SCREEN_FOLDERS or screen_header(included):
        return f'includes the screens ("{included}")'
    if top in MODEL_ORDER and MODEL_ORDER.index(top) > MODEL_ORDER.index(folder):
        return f'includes "{included}" from a model folder above "{folder}"'
    return None


# The screen floor: the kit under the features, the features side by side, the main window
# (desktop) and the root view (shell) on top. A folder includes from a level below its own or
# from itself; features never include each other.
SCREEN_LEVELS = {"kit": 0, "catalogue": 1, "reader": 1, "player": 1, "section": 1, "accounts": 1,
                 "compact": 1, "desktop": 2, "shell": 3}


def screen_header(included):
    """The screen folder of an included "folder/Name.h" that names a file under app/ui, or None
    (a model header such as "reader/PageControlBloc.h" shares its folder name with a screen
    folder, so the file decides)."""
    if "/" not in included:
        return None
    top = included.split("/", 1)[0]
    if top in SCREEN_LEVELS and (ROOT / "app" / "ui" / included).is_file():
        return top
    return None


def screen_include_offence(folder, included):
    top = screen_header(included)
    if top is None or top == folder:
        return None
    if folder not in SCREEN_LEVELS:
        return f'screen folder "{folder}" has no place on the screen floor'
    if SCREEN_LEVELS[top] < SCREEN_LEVELS[folder]:
        return None
    if folder == "kit":
        return f'the kit includes a screen ("{included}")'
    if SCREEN_LEVELS[top] == SCREEN_LEVELS[folder]:
        return (f'includes the screens of "{top}" ("{included}"); features include only the '
                f"kit and the model, and open each other through the main window")
    return f'includes "{included}" from the floor above "{folder}"'


def library_include_offence(included):
    if included.startswith("library/"):
        return f'reaches the library ("{included}"); ask a state holder of app/model'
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


def statement_end(text, start):
    """The index just past the statement that holds `start` (its ";" at the same depth)."""
    depth = 0
    for index in range(start, len(text)):
        char = text[index]
        if char in "([{":
            depth += 1
        elif char in ")]}":
            depth -= 1
            if depth < 0:
                return index
        elif char == ";" and depth == 0:
            return index + 1
    return len(text)


def strip_comments_and_strings(text):
    """The text with comments and string literals blanked, positions kept."""
    pattern = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'',
                         re.S)
    return pattern.sub(lambda match: re.sub(r'[^\n]', ' ', match.group(0)), text)


def member_functions(path, class_name, cache={}):
    """Names of the non-static member functions the class declares in its header."""
    key = (path.parent, class_name)
    if key in cache:
        return cache[key]
    names = set()
    for header in sorted(path.parent.glob("*.h")):
        text = strip_comments_and_strings(header.read_text(encoding="utf-8", errors="replace"))
        head = re.search(CLASS_HEAD.format(name=re.escape(class_name)), text)
        if not head:
            continue
        body = body_after(text, head.end() - 1)
        for line in body.split(";"):
            if re.search(r'\bstatic\b|\busing\b|\bfriend\b', line):
                continue
            match = MEMBER_FUNCTION.search(line)
            if match and match.group(1) not in NOT_MEMBER_NAMES and match.group(1) != class_name:
                names.add(match.group(1))
        break
    cache[key] = names
    return names


def member_use_pattern(functions, guards):
    parts = [r'(?<![\w.>:])[a-z]\w*_\b', r'\bthis\b']
    if functions:
        parts.append(r'(?<![\w.>:~])(?:' + "|".join(sorted(functions)) + r')\s*\(')
    if guards:
        parts.append(r'\b(?:' + "|".join(guards) + r')\s*->')
    return re.compile("|".join(parts))


def guard_test_pattern(guards):
    names = "|".join(guards)
    return re.compile(rf'!\s*(?:{names})\b|\bif\s*\(\s*(?:{names})\b|\b(?:{names})\s*(?:&&|\?)'
                      rf'|&&\s*(?:{names})\b')


def awaits_after(text, start):
    """The positions just past each statement that holds a co_await, from `start` on."""
    return [statement_end(text, match.start()) for match in CO_AWAIT.finditer(text, start)]


EXIT_STATEMENT = re.compile(r'\b(?:co_return|throw)\b')


def branch_end(text, start):
    """The end of the statement or braced block that begins at `start`."""
    while start < len(text) and text[start].isspace():
        start += 1
    if start < len(text) and text[start] == "{":
        return start + len(body_after(text, start)) + 1
    return statement_end(text, start)


def else_follows(text, position):
    """The index of an "else" that follows `position` after white space, or -1."""
    match = re.compile(r'\s*else\b').match(text, position)
    return match.end() if match else -1


def leaves_unconditionally(body, start, end):
    """Whether a co_return or throw at the top level of body[start:end] ends the block: one
    that is the whole branch of an unbraced if, else or loop does not."""
    depth = 0
    for index in range(start, end):
        char = body[index]
        if char in "({[":
            depth += 1
        elif char in ")}]":
            depth -= 1
        elif depth == 0 and EXIT_STATEMENT.match(body, index) and \
                (index == 0 or not (body[index - 1].isalnum() or body[index - 1] == "_")):
            before = body[start:index].rstrip()
            conditional = before.endswith(")") or re.search(r'\belse$', before)
            if not conditional and statement_end(body, index) <= end:
                return True
    return False


def resumes_before(body, await_end, use):
    """Whether the code at `use` can run after the co_await whose statement ends at
    `await_end`: not when the await's block leaves (co_return, throw) before the use, nor when
    the use is in the else branch of the if that holds the await."""
    depth = 0
    index = await_end
    otherwise = else_follows(body, index)
    if otherwise >= 0 and use < branch_end(body, otherwise):
        return False
    level_start = await_end
    while index < use:
        char = body[index]
        if char in "({[":
            depth += 1
        elif char in ")}]":
            depth -= 1
            if depth < 0:
                if leaves_unconditionally(body, level_start, index):
                    return False
                otherwise = else_follows(body, index + 1)
                if otherwise >= 0 and use < branch_end(body, otherwise):
                    return False
                depth = 0
                level_start = index + 1
        index += 1
    return not leaves_unconditionally(body, level_start, use)


def unguarded_member_offences(path, relative):
    text = strip_comments_and_strings(path.read_text(encoding="utf-8", errors="replace"))
    for match in TASK_FUNCTION.finditer(text):
        name = match.group(1)
        if "::" not in name:
            continue
        class_name = name.split("::")[-2]
        opening = match.end() - 1
        body = body_after(text, opening)
        awaits = awaits_after(body, 0)
        if not awaits:
            continue
        guards = GUARD_DECLARATION.findall(body)
        uses = member_use_pattern(member_functions(path, class_name), guards)
        tests = guard_test_pattern(guards) if guards else None
        for use in uses.finditer(body, awaits[0]):
            before = [end for end in awaits if end <= use.start()
                      and resumes_before(body, end, use.start())]
            if not before:
                continue
            if tests and tests.search(body, max(before), use.start()):
                continue
            number = text.count("\n", 0, opening + use.start()) + 1
            yield (f"{relative}:{number}: {name} reaches its object after a co_await without "
                   f"testing a QPointer to it first: {use.group(0).strip()}")


def reference_across_await_offences(path, relative):
    text = strip_comments_and_strings(path.read_text(encoding="utf-8", errors="replace"))
    for match in TASK_FUNCTION.finditer(text):
        opening = match.end() - 1
        body = body_after(text, opening)
        for declared in REFERENCE_LOCAL.finditer(body):
            name = declared.group(1)
            after = statement_end(body, declared.end())
            awaited = CO_AWAIT.search(body, after)
            if not awaited:
                continue
            resumed = statement_end(body, awaited.start())
            used = re.search(rf'\b{re.escape(name)}\b', body[resumed:])
            if used:
                number = text.count("\n", 0, opening + resumed + used.start()) + 1
                yield (f"{relative}:{number}: {match.group(1)} uses the reference {name} after "
                       f"a co_await; keep a copy or look it up again")


def parameters_of(parameter_list):
    """The parameters of a list, split at the commas outside brackets."""
    parameters, depth, current = [], 0, ""
    for char in parameter_list:
        if char in "<([{":
            depth += 1
        elif char in ">)]}":
            depth -= 1
        if char == "," and depth == 0:
            parameters.append(current)
            current = ""
        else:
            current += char
    if current.strip():
        parameters.append(current)
    return parameters


POINTER_PARAMETER = re.compile(r'\*\s*(\w+)\s*(?:=[^,]*)?$')


def pointer_parameter_offences(path, relative):
    text = strip_comments_and_strings(path.read_text(encoding="utf-8", errors="replace"))
    for match in TASK_FUNCTION.finditer(text):
        pointers = [found.group(1) for found in
                    (POINTER_PARAMETER.search(parameter.strip())
                     for parameter in parameters_of(match.group(2))) if found]
        if not pointers:
            continue
        opening = match.end() - 1
        body = body_after(text, opening)
        awaits = awaits_after(body, 0)
        if not awaits:
            continue
        uses = re.compile(r'(?<![\w.>:])(?:' + "|".join(pointers) + r')\b')
        for use in uses.finditer(body, awaits[0]):
            if any(end <= use.start() and resumes_before(body, end, use.start())
                   for end in awaits):
                number = text.count("\n", 0, opening + use.start()) + 1
                yield (f"{relative}:{number}: {match.group(1)} uses the pointer parameter "
                       f"{use.group(0)} after a co_await; what it points to may be gone: take "
                       f"a QPointer and test it")
                break


def expression_start(text, position):
    """The start of the statement that holds `position`, and the openings of the brackets
    around `position` inside that statement, innermost first."""
    depth = 0
    openings = []
    index = position - 1
    while index >= 0:
        char = text[index]
        if char in ")]":
            depth += 1
        elif char in "([":
            if depth == 0:
                openings.append(index)
            else:
                depth -= 1
        elif char in ";{}" and depth == 0:
            break
        index -= 1
    return index + 1, openings


# `auto&& value = ...` and `for (auto&& item : ...)` declare a name; they test nothing.
DECLARED_RVALUE = re.compile(r'&&\s*\w+\s*(?:=(?!=)|:(?!:))')


def top_level_operators(text, start, end):
    """The `?`, `&&` and `||` of text[start:end] that lie outside its inner brackets."""
    depth = 0
    index = start
    while index < end:
        char = text[index]
        if char in "([{":
            depth += 1
        elif char in ")]}":
            depth -= 1
        elif depth == 0:
            if char == "?":
                yield "?:"
            elif text.startswith("||", index):
                yield "||"
                index += 1
            elif text.startswith("&&", index) and not DECLARED_RVALUE.match(text, index):
                yield "&&"
                index += 1
        index += 1


def conditional_await_offences(path, relative):
    text = strip_comments_and_strings(path.read_text(encoding="utf-8", errors="replace"))
    reported = set()
    for awaited in CO_AWAIT.finditer(text):
        number = text.count("\n", 0, awaited.start()) + 1
        if number in reported:
            continue
        start, openings = expression_start(text, awaited.start())
        end = statement_end(text, awaited.start())
        groups = [(opening + 1, statement_end(text, opening + 1)) for opening in openings]
        groups.append((start, end))
        for group_start, group_end in groups:
            found = next(top_level_operators(text, group_start, group_end), None)
            if found:
                reported.add(number)
                yield (f"{relative}:{number}: awaits inside a {found} expression (g++ 12 may "
                       f"destroy its temporaries twice); await in a statement of its own")
                break


ENVIRONMENT_WRITE = re.compile(r'\b(?:qputenv|qunsetenv|setenv|unsetenv|putenv)\s*\(')
PROGRAM_START = pathlib.PurePath("host/main.cpp")


def environment_offences(path, relative):
    if pathlib.PurePath(relative) == PROGRAM_START:
        return
    text = strip_comments_and_strings(path.read_text(encoding="utf-8", errors="replace"))
    for number, line in enumerate(text.split("\n"), start=1):
        if ENVIRONMENT_WRITE.search(line):
            yield (f"{relative}:{number}: writes the process environment after the start; "
                   f"choose it in {PROGRAM_START}: {line.strip()}")


def state_offences(path, relative):
    text = strip_comments_and_strings(path.read_text(encoding="utf-8", errors="replace"))
    for number, line in enumerate(text.split("\n"), start=1):
        if PARENT_LOOKUP.search(line):
            yield (f"{relative}:{number}: looks a holder up through the widget parents; hand it "
                   f"in through the constructor or take it from the application object: "
                   f"{line.strip()}")
        if STATIC_WIDGET_POINTER.search(line):
            yield (f"{relative}:{number}: keeps a widget pointer process-wide; hand it to "
                   f"whoever needs it: {line.strip()}")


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

    ui_root = ROOT / "app" / "ui"
    for path in sources_under("app/ui"):
        relative = path.relative_to(ROOT)
        parts = path.relative_to(ui_root).parts
        folder = parts[0] if len(parts) > 1 else None
        for number, line in numbered_lines(path):
            match = INCLUDE.match(line)
            if not match or match.group(1) != '"':
                continue
            included = match.group(2).strip()
            problems = [screen_include_offence(folder, included) if folder else None]
            if relative.as_posix() != LIBRARY_OPENER:
                problems.append(library_include_offence(included))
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
    for path in sources_under("app", "host", "tests", "bench"):
        offences += state_offences(path, path.relative_to(ROOT))
    for path in sources_under("app", "host"):
        relative = path.relative_to(ROOT)
        offences += unguarded_member_offences(path, relative)
        offences += reference_across_await_offences(path, relative)
        offences += pointer_parameter_offences(path, relative)
        offences += environment_offences(path, relative)
        offences += conditional_await_offences(path, relative)
    return offences


def main():
    global ROOT
    if len(sys.argv) > 1:
        ROOT = pathlib.Path(sys.argv[1]).resolve()
    offences = check()
    for offence in offences:
        print(offence, file=sys.stderr)
    if offences:
        print(f"check-sources: {len(offences)} offence(s)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
