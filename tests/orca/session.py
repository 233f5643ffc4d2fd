"""One screen-reader session of its own: an X server, a D-Bus session with its AT-SPI bus,
and Debian's Orca with pinned settings that writes what it says to a record, all started
here and all stopped here, whatever happens. The program under test runs in it and is
driven with real key presses through the X server, as a user's keyboard would.

Orca refuses to start while the same user runs another Orca, so a session runs in a
process namespace of its own where it can: there no other Orca is seen, and every process
started in it ends with it even when the session itself is killed."""

import ctypes
import json
import os
import select
import shutil
import signal
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))

# A loaded machine stretches every step; a bound is a ceiling, never a pause.
BOUND = float(os.environ.get("KELVARO_ORCA_BOUND", "30"))
POLL = 0.05

# The language a Spanish-speaking student's desktop runs in: the program's number marks
# and Orca's own words both come from it.
LOCALE = "es_ES.UTF-8"

# Orca's settings, pinned: speech to the record, nothing else to any device, no key echo
# (its words about keys would mix with what the program makes it say), no tutorial hints,
# and web pages neither read aloud nor summarised when they load.
ORCA_SETTINGS = {
    "firstStart": False,
    "enableSpeech": True,
    "speechServerFactory": "speech_record",
    "speechServerInfo": None,
    "enableBraille": False,
    "enableSound": False,
    "enableMouseReview": False,
    "enableKeyEcho": False,
    "enableEchoByCharacter": False,
    "enableEchoByWord": False,
    "enableEchoBySentence": False,
    "enableTutorialMessages": False,
    "enableMnemonicSpeaking": False,
    "enablePositionSpeaking": False,
    "presentToolTips": False,
    "onlySpeakDisplayedText": False,
    "speechVerbosityLevel": 1,  # verbose: roles and descriptions are spoken
    "speakDescription": True,
    "messagesAreDetailed": True,
    "speakNumbersAsDigits": False,  # "0,3" as the box shows it, not digit by digit
    "sayAllOnLoad": False,
    "pageSummaryOnLoad": False,
    "nativeNavTriggersFocusMode": True,
    "structNavTriggersFocusMode": False,
    "caretNavTriggersFocusMode": False,
    "layoutMode": True,
    "speakProgressBarUpdates": False,
    "enableFlashMessages": False,
}


def orca_words():
    """Orca's own words in the session's language, from its own modules: its messages
    (such as a change between its reading and focus modes) and its names of states (greyed,
    read-only), so that no translation of Orca's is written here."""
    os.environ.update(LANGUAGE="es", LANG=LOCALE, LC_ALL=LOCALE)
    from orca import messages, object_properties
    return messages, object_properties


class Failure(Exception):
    """What the session saw that the program should not have done."""


def fail(message):
    raise Failure(message)


# --- processes ------------------------------------------------------------------------
PR_SET_CHILD_SUBREAPER = 36
NAMESPACE_FLAG = "KELVARO_ORCA_IN_NAMESPACE"


def enter_namespace(folder, screen):
    """Empties the session's folder, then runs this script again as the first process of
    namespaces of its own where the system allows them: its own processes and /proc, where
    Orca sees no other Orca and every process started ends with the session even when it
    is killed; its own network and X socket folder, where its X server is alone. Elsewhere
    it adopts the orphans of the processes it starts, so that it can still stop them by
    their ids."""
    if os.environ.get(NAMESPACE_FLAG):
        # Mounted over in this namespace only: other X servers, each started and stopped
        # on its own, never take this one's display from under it.
        subprocess.run(["mount", "-t", "tmpfs", "-o", "mode=1777", "kelvaro-x11", "/tmp/.X11-unix"], check=True)
        return
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(folder):
        path = os.path.join(folder, name)
        shutil.rmtree(path) if os.path.isdir(path) else os.remove(path)
    unshare = shutil.which("unshare")
    argv = ["--pid", "--fork", "--mount-proc", "--net", "--kill-child"]
    if unshare and subprocess.run([unshare, *argv, "mount", "-t", "tmpfs", "none", "/tmp/.X11-unix"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0:
        os.environ[NAMESPACE_FLAG] = "1"
        sys.stdout.flush()
        os.execv(unshare, [unshare, *argv, sys.executable, *sys.argv])
    print("orca: no namespaces here; the session stops what it started by itself")
    _prctl(PR_SET_CHILD_SUBREAPER, 1)


def _prctl(option, value):
    ctypes.CDLL(None, use_errno=True).prctl(option, value, 0, 0, 0)


def start_xvfb(folder, screen):
    """An X server on a display it finds free; returns it with the display's name. 96 dpi,
    so that Qt maps one layout pixel to one screen pixel; never reset, as a server does by
    default when its last client leaves (the accessibility bus's launcher, say), refusing
    whoever connects meanwhile."""
    read, write = os.pipe()
    width, height = screen
    with open(os.path.join(folder, "xvfb.log"), "wb") as log:
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-nolisten", "tcp",
                                 "-screen", "0", f"{width}x{height}x24", "-dpi", "96", "-noreset"],
                                stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                pass_fds=(write,))
    os.close(write)
    number = _read_line(read, "Xvfb to take connections", xvfb)
    os.close(read)
    return xvfb, f":{number}"


def _parents():
    parents = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", "rb") as stat:
                fields = stat.read().rsplit(b")", 1)[1].split()
        except OSError:
            continue
        parents[int(entry)] = int(fields[1])
    return parents


def descendants():
    """The ids of every process started from this one, directly or not, still there."""
    parents = _parents()
    found, frontier = [], [os.getpid()]
    while frontier:
        parent = frontier.pop()
        children = [pid for pid, ppid in parents.items() if ppid == parent]
        found += children
        frontier += children
    return found


def _reap_orphans(known):
    # Adopted processes that ended: collected, so that they do not linger as zombies.
    for pid in descendants():
        if pid in known:
            continue
        try:
            os.waitpid(pid, os.WNOHANG)
        except ChildProcessError:
            pass


def _alive(pid):
    try:
        with open(f"/proc/{pid}/stat", "rb") as stat:
            return stat.read().rsplit(b")", 1)[1].split()[0] != b"Z"
    except OSError:
        return False


class Session:
    def __init__(self, folder, screen=(1024, 768)):
        self.folder = folder
        self.screen = screen
        self.started = []  # (name, Popen) in the order started
        self.may_end = set()
        self.env = self._pinned_environment()
        self.record = os.path.join(folder, "speech.jsonl")
        self.speech = Speech(self.record, self._check_alive)
        self._atspi = None

    # The environment every process of the session gets: nothing of the caller's desktop,
    # the locale pinned, every per-user folder inside the session's own.
    def _pinned_environment(self):
        env = {key: value for key, value in os.environ.items()
               if key in ("PATH", "TMPDIR", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS",
                          NAMESPACE_FLAG)}
        home = os.path.join(self.folder, "home")
        runtime = os.path.join(self.folder, "runtime")
        for path in (home, runtime):
            os.makedirs(path, mode=0o700, exist_ok=True)
        env.update({
            "HOME": home,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "XDG_STATE_HOME": os.path.join(home, ".local", "state"),
            "XDG_RUNTIME_DIR": runtime,
            "LANG": LOCALE, "LC_ALL": LOCALE, "LANGUAGE": "es",
            "GSETTINGS_BACKEND": "memory",
            "NO_AT_BRIDGE": "0",
        })
        return env

    def __enter__(self):
        signal.signal(signal.SIGTERM, self._on_signal)
        signal.signal(signal.SIGINT, self._on_signal)
        signal.signal(signal.SIGHUP, self._on_signal)
        return self

    def __exit__(self, *exc):
        self.stop_all()
        return False

    @staticmethod
    def _on_signal(number, frame):
        raise Failure(f"stopped by signal {number}")

    def start(self, name, argv, env=None, stdout_name=None, pass_fds=()):
        log = open(os.path.join(self.folder, stdout_name or f"{name}.log"), "wb")
        process = subprocess.Popen(argv, env=env or self.env, stdout=log, stderr=subprocess.STDOUT,
                                   stdin=subprocess.DEVNULL, pass_fds=pass_fds, cwd=self.folder)
        log.close()
        self.started.append((name, process))
        return process

    def _check_alive(self):
        for name, process in self.started:
            if name in self.may_end:
                continue
            if process.poll() is not None:
                log = os.path.join(self.folder, f"{name}.log")
                tail = ""
                if os.path.exists(log):
                    with open(log, "rb") as f:
                        tail = f.read()[-2000:].decode("utf-8", "replace")
                fail(f"{name} ended unasked (status {process.returncode}); its last output:\n{tail}")
        _reap_orphans({p.pid for _, p in self.started})

    def stop(self, process):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    def stop_all(self):
        """Every process the session started, the last first, then whatever they started
        in turn: each stopped by its id, killed if it does not end."""
        for _, process in reversed(self.started):
            try:
                self.stop(process)
            except Exception as error:  # keep stopping the others
                print(f"orca: could not stop {process.pid}: {error}", file=sys.stderr)
        for signal_number in (signal.SIGTERM, signal.SIGKILL):
            left = descendants()
            for pid in left:
                try:
                    os.kill(pid, signal_number)
                except ProcessLookupError:
                    pass
            deadline = time.monotonic() + 5
            while left and time.monotonic() < deadline:
                _reap_orphans(set())
                left = [pid for pid in left if _alive(pid)]
                time.sleep(POLL)
        _reap_orphans(set())

    # --- the X server, the buses, Orca -----------------------------------------------
    def start_x(self):
        xvfb, display = start_xvfb(self.folder, self.screen)
        self.started.append(("xvfb", xvfb))
        self.env["DISPLAY"] = display
        # The server has told its number; a client is what proves that it takes one.
        self.wait(lambda: subprocess.run(["xdotool", "getdisplaygeometry"], env=self.env, stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL).returncode == 0, f"the X server on {display} to answer")

    def start_buses(self):
        read, write = os.pipe()
        bus = self.start("dbus", ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                  f"--address=unix:dir={self.folder}", f"--print-address={write}"],
                         pass_fds=(write,))
        os.close(write)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = _read_line(read, "the D-Bus session", bus)
        os.close(read)
        # The accessibility bus, started here rather than on first demand, so that its
        # launcher is one of ours from the start.
        launcher = next((path for path in ("/usr/libexec/at-spi-bus-launcher",
                                           "/usr/lib/at-spi2-core/at-spi-bus-launcher")
                         if os.path.exists(path)), None)
        if not launcher:
            fail("no at-spi-bus-launcher: install at-spi2-core")
        self.start("atspi", [launcher, "--launch-immediately"])
        os.environ.update({key: self.env[key] for key in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS")})
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        from gi.repository import Gio, GLib
        connection = Gio.DBusConnection.new_for_address_sync(
            self.env["DBUS_SESSION_BUS_ADDRESS"],
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None, None)

        def bus_named():
            reply = connection.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                         "NameHasOwner", GLib.Variant("(s)", ("org.a11y.Bus",)),
                                         None, Gio.DBusCallFlags.NONE, -1, None)
            return reply.unpack()[0]
        self.wait(bus_named, "the accessibility bus")
        # What a desktop does when its user turns a screen reader on: toolkits that watch
        # for it switch their accessibility on.
        for name in ("IsEnabled", "ScreenReaderEnabled"):
            connection.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                                 GLib.Variant("(ssv)", ("org.a11y.Status", name, GLib.Variant("b", True))),
                                 None, Gio.DBusCallFlags.NONE, -1, None)
        connection.close_sync(None)

    def start_orca(self):
        given = os.environ.get("KELVARO_ORCA", "")
        orca = given if given and not given.endswith("-NOTFOUND") else shutil.which("orca")
        if not orca:
            fail("no orca: install orca")
        prefs = os.path.join(self.folder, "orca")
        os.makedirs(prefs)
        shutil.copy(os.path.join(HERE, "speech_record.py"), prefs)
        settings = {"general": ORCA_SETTINGS, "profiles": {"default": {"profile": ["Default", "default"]}},
                    "pronunciations": {}, "keybindings": {}}
        with open(os.path.join(prefs, "user-settings.conf"), "w", encoding="utf-8") as f:
            json.dump(settings, f, indent=2)
        env = dict(self.env, KELVARO_SPEECH_RECORD=self.record)
        self.start("orca", [orca, "--user-prefs", prefs, "--debug-file", os.path.join(self.folder, "orca-debug.txt")],
                   env=env)
        # Orca's first words ("screen reader on") come once it listens to the desktop.
        self.speech.wait(lambda said: said, "Orca to start")

    # --- waiting, keys, the accessibility tree -------------------------------------
    def wait(self, condition, what, bound=BOUND):
        deadline = time.monotonic() + bound
        while True:
            self._check_alive()
            result = condition()
            if result:
                return result
            if time.monotonic() > deadline:
                fail(f"timed out after {bound:.0f} s waiting for {what}")
            time.sleep(POLL)

    def key(self, *keys):
        for key in keys:
            subprocess.run(["xdotool", "key", key], env=self.env, check=True)

    def atspi(self):
        if self._atspi is None:
            import gi
            gi.require_version("Atspi", "2.0")
            from gi.repository import Atspi
            self._atspi = Atspi
        return self._atspi

    def application(self, pid):
        """The accessible application of a process of ours, once it shows on the bus."""
        Atspi = self.atspi()

        def found():
            desktop = Atspi.get_desktop(0)
            for index in range(desktop.get_child_count()):
                app = desktop.get_child_at_index(index)
                try:
                    if app is not None and app.get_process_id() == pid:
                        return app
                except Exception:
                    continue
            return None
        return self.wait(found, f"process {pid} on the accessibility bus")

    def find(self, root, predicate, limit=5000):
        """The first showing accessible under root, breadth first, for which predicate holds."""
        Atspi = self.atspi()
        queue, seen = [root], 0
        while queue and seen < limit:
            node = queue.pop(0)
            seen += 1
            try:
                if node is not root and predicate(node):
                    return node
                states = node.get_state_set()
                if node is not root and not states.contains(Atspi.StateType.SHOWING):
                    continue
                queue += [child for child in (node.get_child_at_index(i) for i in range(node.get_child_count()))
                          if child is not None]
            except Exception:
                continue
        return None

    def text_of(self, node):
        Atspi = self.atspi()
        return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


def _read_line(fd, what, process):
    deadline = time.monotonic() + BOUND
    data = b""
    while not data.endswith(b"\n"):
        if process.poll() is not None:
            fail(f"{what}: the process ended with status {process.returncode}")
        left = deadline - time.monotonic()
        if left <= 0:
            fail(f"timed out waiting for {what}")
        ready, _, _ = select.select([fd], [], [], min(left, 0.5))
        if ready:
            chunk = os.read(fd, 256)
            if not chunk:
                fail(f"{what}: nothing written")
            data += chunk
    return data.decode().strip()


class Speech:
    """What Orca has said so far, read from its record as it grows."""

    def __init__(self, path, check):
        self.path = path
        self.check = check
        self.entries = []
        self._offset = 0

    def refresh(self):
        if not os.path.exists(self.path):
            return
        with open(self.path, "rb") as f:
            f.seek(self._offset)
            data = f.read()
        end = data.rfind(b"\n") + 1
        self._offset += end
        for line in data[:end].splitlines():
            entry = json.loads(line)
            if entry["kind"] in ("speak", "character"):
                self.entries.append(entry)

    def mark(self):
        self.refresh()
        return len(self.entries)

    def said(self, since=0):
        """The utterances since a mark, in order."""
        self.refresh()
        return [e["text"] for e in self.entries[since:]]

    def wait(self, condition, what, since=0, bound=BOUND):
        """Waits until condition(utterances since the mark) holds; returns its value."""
        deadline = time.monotonic() + bound
        while True:
            self.check()
            said = self.said(since)
            result = condition(said)
            if result:
                return result
            if time.monotonic() > deadline:
                fail(f"timed out after {bound:.0f} s waiting for Orca to say {what}; it said since: {said!r}")
            time.sleep(POLL)

    def transcript(self):
        self.refresh()
        return [e["text"] for e in self.entries]
