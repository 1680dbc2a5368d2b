#!/usr/bin/env python3
"""Converts code that names windows and controls by strings to the declared
controls of core/windows/ (see ARCHITECTURE.md). Mechanical and conservative:
it rewrites the common forms and adds the window headers a file now needs; the
compiler lists what is left (tables of names, helpers taking const char*).

    scripts/convert_control_names.py FILE...

Forms rewritten (FORM is a window declared in core/windows/):
    t.ui["FORM"]["Name"]          -> t.ui[FORM::Name]
    t.ui["FORM"]                  -> t.ui[FORM::window]
    t.mainControl("Name")         -> t.ui[MainWindow::Name]
    t.main()["Name"]              -> t.ui[MainWindow::Name]
    events.on/fire/has("FORM", "Name", Event::X ...) -> events.on/fire/has(FORM::Name, Event::X ...)
    events.on/fire("FORM", "", Event::Close ...)      -> events.on/fire(FORM::window, Event::Close ...)
    setScrollValue/Range(t, QStringLiteral("FORM"), QStringLiteral("Name"), ...) -> (t, FORM::Name, ...)
    wm.build/window(QStringLiteral("FORM"))           -> wm.build/window(FORM::window)
    f["Name"] where `Form& f = t.ui[FORM::window]` or `= t.main()` -> f[FORM::Name]
"""
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "core", "windows")


def declared_windows():
    """Window name -> header file name, from the LYRNEX_WINDOW lines."""
    out = {}
    for name in os.listdir(ROOT):
        if not name.endswith(".h"):
            continue
        with open(os.path.join(ROOT, name), encoding="utf-8") as f:
            for m in re.finditer(r"^LYRNEX_WINDOW\((\w+),", f.read(), re.M):
                out[m.group(1)] = name[:-2]
    return out


def convert(s, windows):
    F = "|".join(sorted(windows, key=len, reverse=True))
    # Constants that hold a window's name stand for the window.
    for const, form in re.findall(
            r'(?:const char\* const|constexpr const char\*|const QString|const auto|const char\*) (\w+) = '
            r'(?:QStringLiteral\()?"(%s)"' % F, s):
        s = re.sub(r'\.(on|fire|has)\(%s, "", Event::' % const, r'.\1(%s::window, Event::' % form, s)
        s = re.sub(r'\.(on|fire|has)\(%s, "(\w+)", Event::' % const, r'.\1(%s::\2, Event::' % form, s)
        s = re.sub(r'\.ui\[%s\]\["(\w+)"\]' % const, r'.ui[%s::\1]' % form, s)
        s = re.sub(r'\.ui\[%s\]' % const, r'.ui[%s::window]' % form, s)
    s = re.sub(r'\.(on|fire|has)\("(%s)", "", Event::' % F, r'.\1(\2::window, Event::', s)
    s = re.sub(r'\.(on|fire|has)\("(%s)", "(\w+)", Event::' % F, r'.\1(\2::\3, Event::', s)
    s = re.sub(r'\.mainControl\("(\w+)"\)', r'.ui[MainWindow::\1]', s)
    s = re.sub(r'\.main\(\)\["(\w+)"\]', r'.ui[MainWindow::\1]', s)
    s = re.sub(r'\.ui\["(%s)"\]\["(\w+)"\]' % F, r'.ui[\1::\2]', s)
    s = re.sub(r'\.ui\["(%s)"\]' % F, r'.ui[\1::window]', s)
    s = re.sub(r'setScroll(Value|Range)\(t, QStringLiteral\("(%s)"\), QStringLiteral\("(\w+)"\)' % F,
               r'setScroll\1(t, \2::\3', s)
    s = re.sub(r'wm\.(build|window|add)\((?:QStringLiteral|QString::fromUtf8|QString::fromLatin1)\("(%s)"\)' % F,
               r'wm.\1(\2::window', s)
    forms = {}
    for var, f in re.findall(r'Form& (\w+) = t\.ui\[(\w+)::window\]', s):
        forms.setdefault(var, set()).add(f)
    for var in re.findall(r'Form& (\w+) = t\.main\(\)', s):
        forms.setdefault(var, set()).add("MainWindow")
    for var, fs in forms.items():
        if len(fs) == 1:  # one window per variable name in the file: safe
            s = re.sub(r'\b%s\["(\w+)"\]' % var, r'%s[%s::\1]' % (var, next(iter(fs))), s)
    return s


def add_includes(s, windows):
    F = "|".join(sorted(windows, key=len, reverse=True))
    code = re.sub(r"//[^\n]*", "", s)  # names in comments need no header
    used = sorted(set(re.findall(r"\b(%s)::" % F, code)))
    need = ['#include "core/windows/%s.h"' % windows[u] for u in used]
    need = [i for i in need if i not in s]
    if not need:
        return s
    lines = s.split("\n")
    last = max((i for i, l in enumerate(lines) if l.startswith('#include "')), default=None)
    if last is None:
        last = max(i for i, l in enumerate(lines) if l.startswith("#include"))
    lines[last + 1:last + 1] = need
    return "\n".join(lines)


def main():
    windows = declared_windows()
    for path in sys.argv[1:]:
        with open(path, encoding="utf-8") as f:
            s = f.read()
        n = add_includes(convert(s, windows), windows)
        if n != s:
            with open(path, "w", encoding="utf-8") as f:
                f.write(n)
            print("converted", path)


if __name__ == "__main__":
    main()
