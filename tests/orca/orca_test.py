"""A student who cannot see the screen uses Kelvaro with Orca and the keyboard alone, and
what Orca says is checked as it comes:

  orca_test.py desktop <kelvaro program> <folder>
  orca_test.py chromium|firefox <kelvaro.html> <folder> [browser program]

The session: the title window; "Continuar"; "Iniciar Movimiento" with every position the
same; three sliders set (Posición Inicial 1 to -10, Velocidad 1 to 1, Tiempo Final to 1);
a run watched from its button, another from the time box; "Regresar"; "Salir". What Orca
said is left in <folder>/transcript.txt."""

import os
import re
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import session  # noqa: E402
from session import Failure, fail  # noqa: E402

SLIDER_NAMES = ["Posición Inicial 1", "Posición Inicial 2", "Velocidad 1", "Velocidad 2",
                "Tiempo Inicial 1", "Tiempo Inicial 2", "Tiempo Final"]
TIME_BOX = "Tiempo de Simulación"
START, STOP, RETURN = "Iniciar Movimiento", "Detener Movimiento", "Regresar"
PICTURE = "Área de simulación"
CONTROL_NAMES = SLIDER_NAMES + [TIME_BOX, START, STOP, RETURN, PICTURE, "Salir", "Continuar"]

# What each edition's checks wait for before they are asserted. Such a check still runs,
# briefly, and its result is printed; one that holds is due to leave this table.
AWAITED_BOUND = 5
# Orca 43 in a web page: when the control it was telling leaves the accessibility tree with
# its view, it looks in the page for a place to read from, and moves on to the next
# control that takes the focus without a word where it finds none (the views removed as
# the program ends), or where it has ignored the removal because it takes the page to be
# still loading: a page whose load Chromium tells as busy and then not busy in one breath,
# and Orca handles the two the other way round ("Cargando" after "Fin de la carga"), as in
# about half the sessions. Browsers send the removal ahead of the focus whatever the order
# the page does them in.
GONE_FOCUS = "Orca 43 moves its focus without a word past a control removed with its view"
AWAITED = {
    "desktop": {},
    "chromium": {"told-view-focus": GONE_FOCUS + ", when it takes the page to be still loading",
                 "ended-told": GONE_FOCUS + ", at the program's end"},
    "firefox": {"ended-told": GONE_FOCUS + ", at the program's end"},
}

# A number as the boxes write it under es_ES: an optional minus, a decimal comma.
NUMBER = re.compile(r"(?<![\w,])-?\d+(?:,\d+)?")


def numbers_in(text):
    return [float(n.replace(",", ".")) for n in NUMBER.findall(text)]


def tells(text, *values):
    """Whether the text tells these numbers, in this order, as the boxes write them."""
    found = iter(numbers_in(text))
    return all(any(abs(f - v) < 1e-9 for f in found) for v in values)


ORCA, STATES = session.orca_words()
# What Orca says when the focus takes it from reading a page to handing keys to a control
# and back: part of telling where the focus is.
MODE_CHANGES = {ORCA.MODE_FOCUS, ORCA.MODE_BROWSE}


def names_a_control(utterance):
    return any(utterance.startswith(name) for name in CONTROL_NAMES)


def tells_focus(utterance, names):
    return utterance in MODE_CHANGES or any(utterance.startswith(name) for name in names)


# --- the two editions -----------------------------------------------------------------
class Desktop:
    name = "desktop"
    # Qt connects to the accessibility bus a moment after it starts, and the events of
    # that moment are lost: on a loaded machine, a title window that took the focus in it
    # is never told. Orca started after it reads the window as it finds it, as it does
    # any program already running.
    before_orca = True

    def __init__(self, program):
        self.program = program

    def launch(self, s):
        # Accessibility on from the first instant: left to itself, Qt asks the bus whether a
        # screen reader runs and drops the events that come before the answer, the title
        # window's first focus among them on a loaded machine.
        env = dict(s.env, QT_QPA_PLATFORM="xcb", QT_ENABLE_HIGHDPI_SCALING="0",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        for key in ("QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_STYLE_OVERRIDE"):
            env.pop(key, None)
        here = os.path.dirname(os.path.abspath(__file__))
        env["LSAN_OPTIONS"] = f"suppressions={here}/../e2e/lsan.supp:print_suppressions=0"
        return s.start("kelvaro", [self.program], env=env)

    def ended(self, student, process, since):
        # "Salir" ends the program, and with status 0.
        s = student.s
        s.may_end.add("kelvaro")
        s.wait(lambda: process.poll() is not None, "the program to end after \"Salir\"")
        if process.returncode != 0:
            fail(f"the program ended with status {process.returncode} after \"Salir\"")


class Page:
    # The page loads while Orca listens, as a student opens it.
    before_orca = False

    def __init__(self, engine, html, browser):
        self.name = engine
        self.url = "file://" + os.path.abspath(html)
        self.browser = browser

    def launch(self, s):
        profile = os.path.join(s.folder, "profile")
        os.makedirs(profile)
        width, height = s.screen
        if self.name == "chromium":
            # Its offer to translate a Spanish page, in its English interface, is a dialog Orca reads.
            os.makedirs(os.path.join(profile, "Default"))
            with open(os.path.join(profile, "Default", "Preferences"), "w", encoding="utf-8") as prefs:
                prefs.write('{"translate": {"enabled": false}, "intl": {"accept_languages": "es-ES,es"}}')
            argv = [self.browser, "--no-sandbox", f"--user-data-dir={profile}", "--no-first-run",
                    "--no-default-browser-check", "--disable-background-networking",
                    "--disable-component-update", "--disable-sync", "--disable-quic",
                    "--password-store=basic", "--disable-features=Translate,MediaRouter",
                    "--force-renderer-accessibility", "--lang=es-ES",
                    # No bar about the sandbox that running as root needs to leave off.
                    "--test-type",
                    "--window-position=0,0", f"--window-size={width},{height}", f"--app={self.url}"]
            env = s.env
        else:
            with open(os.path.join(profile, "user.js"), "w", encoding="utf-8") as prefs:
                prefs.write(FIREFOX_PREFS)
            argv = [self.browser, "--no-remote", "--profile", profile, "--width", str(width),
                    "--height", str(height), "--kiosk", self.url]
            # Firefox turns its accessibility on for this variable, as GNOME sets it.
            env = dict(s.env, GNOME_ACCESSIBILITY="1", MOZ_ENABLE_WAYLAND="0")
        return s.start(self.name, argv, env=env)

    def ended(self, student, process, since):
        # A page cannot close its tab: "Salir" leaves one line and a button to start afresh.
        student.said_wait("ended-told", lambda said: any(u.startswith("Volver a empezar") for u in said),
                          "the ended page's \"Volver a empezar\"", since)


# The browser's own pages, prompts and network kept out of the session.
FIREFOX_PREFS = "\n".join(f'user_pref("{key}", {value});' for key, value in {
    "browser.shell.checkDefaultBrowser": "false",
    "browser.startup.homepage_override.mstone": '"ignore"',
    "browser.startup.page": "0",
    "browser.newtabpage.enabled": "false",
    "browser.newtab.preload": "false",
    "browser.aboutwelcome.enabled": "false",
    "browser.sessionstore.resume_from_crash": "false",
    "datareporting.policy.dataSubmissionEnabled": "false",
    "datareporting.policy.dataSubmissionPolicyBypassNotification": "true",
    "toolkit.telemetry.reportingpolicy.firstRun": "false",
    "app.update.auto": "false",
    "extensions.update.enabled": "false",
    "network.captive-portal-service.enabled": "false",
    "network.connectivity-service.enabled": "false",
    "intl.accept_languages": '"es-ES"',
    "intl.locale.requested": '"es-ES"',
    "accessibility.force_disabled": "0",
}.items()) + "\n"


# --- the student ----------------------------------------------------------------------
class Student:
    def __init__(self, s, edition):
        self.s = s
        self.edition = edition
        self.app = None
        self.nodes = {}
        self.awaited = AWAITED.get(edition.name, {})
        self.faults = {}  # check -> what went wrong

    # A wrong word is written down and the session goes on, so that one session tells
    # every fault it meets; a wait that runs out on the way ends it.
    def expect(self, check, holds, message):
        self.faults.setdefault(check, [])
        if not holds:
            awaited = " (awaited: not asserted yet)" if check in self.awaited else ""
            print(f"orca {self.edition.name}: {check}{awaited}: {message}", file=sys.stderr)
            self.faults[check].append(message)

    def bound(self, check):
        # What is not asserted yet is not waited for long.
        return AWAITED_BOUND if check in self.awaited else session.BOUND

    def said_wait(self, check, condition, what, mark):
        """Waits for Orca to say what a check expects; a wait that runs out is that check's
        fault, and the session goes on."""
        try:
            said = self.s.speech.wait(condition, what, mark, bound=self.bound(check))
            self.expect(check, True, "")
            return said
        except Failure as failure:
            self.expect(check, False, str(failure))
            return None

    def press(self, key):
        mark = self.s.speech.mark()
        self.s.key(key)
        return mark

    def focus(self, key, name, check="told-focus"):
        """Presses the key, waits for the focus to reach the named control in the
        accessibility tree, and for Orca to tell it; returns all Orca said meanwhile. Orca
        may have read the control's name just before, as part of a line: the tree says
        where the focus is."""
        mark = self.press(key)
        try:
            self.s.wait(lambda: self.focused() == name, f"the focus on \"{name}\" after {key}")
        except Failure as failure:
            fail(f"{failure}: it is on \"{self.focused()}\"")
        said = self.said_wait(check, lambda said: said if any(u.startswith(name) for u in said) else None,
                              f"that the focus is on \"{name}\" after {key}", mark)
        return said or self.s.speech.said(mark)

    def tab_to(self, name, key="Tab", limit=30):
        """Presses the key until the focus is on the named control, each step waited for
        in the accessibility tree and then in what Orca says."""
        for _ in range(limit):
            before = self.focused()
            mark = self.press(key)
            now = self.s.wait(lambda: (lambda n: n if n and n != before else None)(self.focused()),
                              f"the focus to move on from \"{before}\" after {key}")
            self.s.speech.wait(lambda said: any(u.startswith(now) for u in said), f"that the focus is on \"{now}\"", mark)
            if now == name:
                return
        fail(f"{limit} presses of {key} never brought the focus to \"{name}\"")

    def focused(self):
        Atspi = self.s.atspi()
        node = self.s.find(self.root, lambda n: n.get_state_set().contains(Atspi.StateType.FOCUSED)
                           and n.get_role() != Atspi.Role.DOCUMENT_WEB)
        return node.get_name() if node else None

    # The accessible tree, read where a sighted student would read the screen.
    def control(self, name, roles):
        """A control of the shown window by its name and role, looked up once while it
        stays: a state polled during a run costs one call, not a walk of the tree."""
        Atspi = self.s.atspi()
        node = self.nodes.get((name, roles))
        try:
            if node is not None and not node.get_state_set().contains(Atspi.StateType.DEFUNCT) \
                    and node.get_name() == name:
                return node
        except Exception:
            pass
        wanted = {getattr(Atspi.Role, role) for role in roles}
        node = self.s.wait(lambda: self.s.find(self.root, lambda n: n.get_role() in wanted and n.get_name() == name),
                           f"\"{name}\" in the accessibility tree")
        self.nodes[(name, roles)] = node
        return node

    def box(self, name):
        return self.s.text_of(self.control(name, ("TEXT", "ENTRY")))

    def slider_value(self, name):
        return self.s.atspi().Value.get_current_value(self.control(name, ("SLIDER", "SCROLL_BAR", "SPIN_BUTTON")))

    def enabled(self, name):
        Atspi = self.s.atspi()
        return self.control(name, ("PUSH_BUTTON",)).get_state_set().contains(Atspi.StateType.ENABLED)

    def slider_step(self, name, key):
        """One key on the focused slider: Orca says the new value as its box shows it."""
        before = self.slider_value(name)
        mark = self.press(key)

        # The first word after the key: a value, or, where the key moved Orca's reading
        # position rather than the slider, another control.
        utterance = self.s.speech.wait(lambda said: next((u for u in said if u not in MODE_CHANGES), None),
                                       f"the value of \"{name}\" after {key}", mark)
        shown = self.box(name)
        if key in ("Left", "Right"):
            # Orca speaks a slider's value once it has changed.
            moved = (not names_a_control(utterance) or utterance.startswith(name)) \
                and self.slider_value(name) != before
            self.expect("slider-takes-arrows", moved, f"{key} on \"{name}\" moved Orca's reading position, not the "
                        f"slider: Orca said {utterance!r}")
            if not moved:
                return
        value = utterance.rstrip(".")
        if utterance.startswith(name):
            value = value.rsplit(" ", 1)[-1]
        self.expect("value-as-box", value == shown, f"after {key} on \"{name}\" Orca said {utterance!r} while its box shows {shown!r}")

    def described(self, key, *positions):
        """The focus moves onto the drawing area: Orca names it and tells what it shows,
        with the carts where they are now."""
        mark = self.press(key)

        def description(said):
            first = next((i for i, u in enumerate(said) if u.startswith(PICTURE)), None)
            if first is None:
                return None
            told = " ".join(said[first:])[len(PICTURE):].strip(" .")
            # Past its name and role, a sentence of its own.
            return told if " " in told and tells(told, *positions) else None
        what = f"the drawing area with the carts at {positions}" if positions else "the drawing area described"
        self.said_wait("description-now" if positions else "described", description, what, mark)

    def refused(self):
        """Every position the same: the start is refused, the screen does not change, and
        Orca says why, the focus staying where it was."""
        mark = self.press("space")
        said = self.said_wait("refusal-told", lambda said: said if any(not tells_focus(u, CONTROL_NAMES) for u in said)
                              else None, "why the run did not start", mark)
        if said is None:
            return
        self.expect("refusal-told", not self.enabled(STOP) and not any(tells_focus(u, CONTROL_NAMES) for u in said),
                    f"a refused start said {said!r}")

    def run(self, end_positions, watch=None):
        """Starts a run from "Iniciar Movimiento", moves to `watch` if given, and waits for
        the run to end. Orca says the start, where the focus lands, and the end with both
        carts' positions; nothing else on its own."""
        mark = self.press("space")
        self.s.wait(lambda: self.enabled(STOP), "the run to start (\"Detener Movimiento\" enabled)")
        said = self.s.speech.wait(lambda said: said if any(u.startswith(STOP) for u in said) else None,
                                  "that the focus is on \"Detener Movimiento\"", mark)
        # The focus goes to the button once it takes input, never to a greyed one.
        arrival = next(u for u in said if u.startswith(STOP))
        self.expect("never-greyed", STATES.STATE_INSENSITIVE_SPEECH not in arrival,
                    f"at the start the focus reached \"{STOP}\" while it was greyed: Orca said {arrival!r}")
        focused = [START, STOP]
        # The student hears the start out before moving on: Orca drops what a page's live
        # region has queued for it at the next key.
        told = self.s.speech.wait(lambda said: "told" if any(not tells_focus(u, focused) for u in said)
                                  else None if self.enabled(STOP) else "ended",
                                  "the start of the run, or its end", mark, bound=self.bound("start-told"))
        self.expect("start-told", told == "told", "the run ended before Orca said its start")
        if watch:
            focused.append(watch)
            said = self.focus("shift+Tab", watch)
            # A box shows what its slider holds, or the time: nothing to type in.
            arrival = next((u for u in said if u.startswith(watch)), "")
            self.expect("read-only", STATES.STATE_READ_ONLY_SPEECH in arrival,
                        f"Orca did not tell that \"{watch}\" is read-only: it said {arrival!r}")
            if not self.enabled(STOP):
                fail(f"the run ended before the focus reached \"{watch}\": nothing was watched")
        self.s.wait(lambda: not self.enabled(STOP), "the run to end (\"Detener Movimiento\" disabled)")
        ended = self.s.speech.mark() - mark
        said = self.said_wait("end-told", lambda said: said if any(tells(u, *end_positions) for u in said) else None,
                              f"the end of the run with both carts' positions {end_positions}", mark)
        if said:
            end = max(i for i, u in enumerate(said) if tells(u, *end_positions))
        else:
            said, end = self.s.speech.said(mark), ended
        if not watch:
            # The focus goes back from the button the end disabled, to one that takes input.
            back = self.s.speech.wait(lambda said: next((u for u in said if u.startswith(START)), None),
                                      "that the focus is back on \"Iniciar Movimiento\"", mark)
            self.expect("never-greyed", STATES.STATE_INSENSITIVE_SPEECH not in back,
                        f"at the end the focus reached \"{START}\" while it was greyed: Orca said {back!r}")
        own, line = [], None
        for utterance in said[:end]:
            if watch and utterance.startswith(watch):
                line = ""
            elif line is not None and (line == "" or self.box_line(utterance) == line) and self.box_line(utterance):
                # Orca goes on to read the box's line, and may read it again as selected.
                line = self.box_line(utterance)
                continue
            else:
                line = None
            if not tells_focus(utterance, focused):
                own.append(utterance)
        where = f" with the focus on \"{watch}\"" if watch else ""
        self.expect("start-told", own, f"Orca did not say the start of the run{where}")
        self.expect("no-flood-time-box" if watch == TIME_BOX else "no-flood", len(own) <= 1, f"during the run{where} Orca said on its own {own!r}; only the start was due "
                    "before the end")

    def verdict(self):
        """0 when every check asserted held. An awaited check is only reported: one that
        holds now is due to be asserted."""
        name = self.edition.name
        for check, reason in self.awaited.items():
            if check in self.faults and not self.faults[check]:
                print(f"orca {name}: {check} held in this session: assert it once it holds in every one")
            elif check in self.faults:
                print(f"orca {name}: {check} not asserted yet: {reason}")
        failed = [check for check, faults in self.faults.items() if faults and check not in self.awaited]
        for check in failed:
            print(f"orca {name}: FAIL: {check}: {len(self.faults[check])} faults, above", file=sys.stderr)
        return 1 if failed else 0

    @staticmethod
    def box_line(utterance):
        """The number of a box's line as Orca reads it, with its selection if it has one."""
        text = utterance.rstrip(".")
        if text.endswith(" " + ORCA.TEXT_SELECTED):
            text = text[:-len(ORCA.TEXT_SELECTED) - 1]
        return text if NUMBER.fullmatch(text) else None

    def session(self):
        s = self.s
        if self.edition.before_orca:
            self.app = self.edition.launch(s)
            self.root = s.application(self.app.pid)
            s.wait(lambda: self.focused() == "Salir", "the title window with the focus on \"Salir\"")
            s.start_orca()
        else:
            s.start_orca()
            self.app = self.edition.launch(s)
        s.speech.wait(lambda said: any(u.startswith("Salir") for u in said),
                      "that the focus is on \"Salir\" as the title window shows")
        self.root = s.application(self.app.pid)

        self.focus("Tab", "Continuar")
        self.focus("space", SLIDER_NAMES[0], "told-view-focus")
        self.focus("Tab", SLIDER_NAMES[1])
        self.described("Tab")
        self.focus("Tab", START)
        self.refused()

        self.tab_to(SLIDER_NAMES[0], "shift+Tab")
        for key in ("Prior", "Prior"):
            self.slider_step(SLIDER_NAMES[0], key)
        self.focus("Tab", SLIDER_NAMES[1])
        self.described("Tab")
        self.focus("Tab", START)
        self.focus("Tab", SLIDER_NAMES[2])
        # Right and Left move a slider only where Orca has left its reading mode for it.
        for key in ("Next", "Next", "Right"):
            self.slider_step(SLIDER_NAMES[2], key)
        self.tab_to(SLIDER_NAMES[6])
        for _ in range(5):
            self.slider_step(SLIDER_NAMES[6], "Next")
        self.tab_to(START, "shift+Tab")

        # Cart 1 from -10 at 0,5 a second, cart 2 standing at 0, for 1 s.
        self.run((-9.5, 0))
        self.described("shift+Tab", -9.5, 0)
        self.focus("Tab", START)
        self.run((-9.5, 0), watch=TIME_BOX)

        # Backwards: past the last control a Tab leaves a page for the browser's own bars.
        self.tab_to(RETURN, "shift+Tab")
        mark = s.speech.mark()
        self.focus("space", "Salir", "told-view-focus")
        mark = self.press("space")
        self.edition.ended(self, self.app, mark)


def main():
    if len(sys.argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    which, target, folder = sys.argv[1:4]
    if which == "desktop":
        edition = Desktop(target)
    elif which in ("chromium", "firefox"):
        names = {"chromium": ["chromium", "chromium-browser"], "firefox": ["firefox-esr", "firefox"]}[which]
        given = sys.argv[4] if len(sys.argv) > 4 and not sys.argv[4].endswith("-NOTFOUND") else ""
        browser = given or next((p for p in map(shutil.which, names) if p), None)
        if not browser:
            print(f"orca: no {which} found: install it or name it", file=sys.stderr)
            return 1
        edition = Page(which, target, browser)
    else:
        print(__doc__, file=sys.stderr)
        return 2

    screen = (1024, 768) if which == "desktop" else (1280, 800)
    session.enter_namespace(folder, screen)
    started = time.monotonic()
    status = 0
    student = None
    with session.Session(folder, screen) as s:
        try:
            s.start_x()
            s.start_buses()
            student = Student(s, edition)
            student.session()
            status = student.verdict()
        except Failure as failure:
            print(f"orca {which}: FAIL: {failure}", file=sys.stderr)
            # What went wrong before the session had to stop, as well.
            if student:
                student.verdict()
            status = 1
        finally:
            transcript = s.speech.transcript()
            with open(os.path.join(folder, "transcript.txt"), "w", encoding="utf-8") as f:
                f.writelines(f"{line}\n" for line in transcript)
    print(f"orca {which}: Orca said, in order:")
    for line in transcript:
        print(f"  {line}")
    print(f"orca {which}: {'passed' if status == 0 else 'failed'} in {time.monotonic() - started:.1f} s;"
          f" logs in {folder}")
    return status


if __name__ == "__main__":
    sys.exit(main())
