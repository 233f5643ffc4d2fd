"""Orca's speech, written down: a speech server for Orca that says nothing aloud and
appends each utterance to the file named by KELVARO_SPEECH_RECORD, one JSON object a
line, in the order Orca hands them over. Orca imports it from its settings folder."""

import json
import os
import time

from orca import speechserver


class SpeechServer(speechserver.SpeechServer):
    _active = None

    @staticmethod
    def getFactoryName():
        return "Kelvaro speech record"

    @staticmethod
    def getSpeechServers():
        return [SpeechServer.getSpeechServer()]

    @staticmethod
    def getSpeechServer(info=None):
        if SpeechServer._active is None:
            SpeechServer._active = SpeechServer()
        return SpeechServer._active

    @staticmethod
    def shutdownActiveServers():
        if SpeechServer._active is not None:
            SpeechServer._active.shutdown()

    def __init__(self):
        super().__init__()
        # Line-buffered, so that a reader polling the file sees each utterance whole.
        self._file = open(os.environ["KELVARO_SPEECH_RECORD"], "a", encoding="utf-8", buffering=1)

    def _write(self, kind, text="", interrupt=False):
        if self._file.closed:
            return
        entry = {"at": time.monotonic(), "kind": kind, "text": text, "interrupt": bool(interrupt)}
        self._file.write(json.dumps(entry, ensure_ascii=False) + "\n")

    def getInfo(self):
        return ["Kelvaro speech record", "record"]

    def getVoiceFamilies(self):
        return []

    def speak(self, text=None, acss=None, interrupt=True):
        if text:
            self._write("speak", text, interrupt)

    def speakCharacter(self, character, acss=None):
        self._write("character", character)

    def speakKeyEvent(self, event, acss=None):
        self._write("key", event.getKeyName())

    def sayAll(self, utteranceIterator, progressCallback):
        for context, _ in utteranceIterator:
            self._write("speak", context.utterance)
            progressCallback(context, speechserver.SayAllContext.COMPLETED)

    def stop(self):
        self._write("stop")

    def shutdown(self):
        if not self._file.closed:
            self._file.close()
        SpeechServer._active = None
