#!/usr/bin/env python3
"""Runs scripts/fetch-icons against cache folders of the test's own, with a stand-in npm
client on PATH: an archive whose checksum differs, cached or fetched, stops the set-up with
one sentence and leaves nothing in the cache; a cached archive that matches needs no npm."""

import os
import pathlib
import re
import subprocess
import tempfile
import unittest

HERE = pathlib.Path(__file__).resolve().parent
FETCH = HERE.parent / "fetch-icons"
PACKAGE = dict(re.findall(r"^(ICON_\w+)=(.*)$", (HERE.parent.parent / "ui/icons/data/icon_package").read_text(), re.M))


class FetchIconsTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        root = pathlib.Path(self.folder.name)
        self.cache = root / "cache" / "vorlan-voru"
        self.bin = root / "bin"
        self.bin.mkdir()
        self.npm_log = root / "npm-calls"

    def tearDown(self):
        self.folder.cleanup()

    def stand_in_npm(self, archive_bytes):
        """An npm whose `pack` writes the given bytes under the archive's name."""
        npm = self.bin / "npm"
        npm.write_text(f"#!/bin/sh\necho \"$@\" >> '{self.npm_log}'\n"
                       f"printf '%s' '{archive_bytes}' > '{PACKAGE['ICON_ARCHIVE']}'\n")
        npm.chmod(0o755)

    def fetch(self):
        env = dict(os.environ, XDG_CACHE_HOME=str(self.cache.parent), PATH=f"{self.bin}:{os.environ['PATH']}")
        return subprocess.run([str(FETCH)], env=env, capture_output=True, text=True)

    def assert_one_sentence(self, result, says):
        self.assertEqual(result.returncode, 1)
        lines = result.stderr.strip().splitlines()
        self.assertEqual(len(lines), 1, result.stderr)
        self.assertIn(says, lines[0])
        self.assertTrue(lines[0].endswith("."))

    def test_a_fetched_archive_that_does_not_match_stops_the_set_up(self):
        self.stand_in_npm("not the icon package")
        result = self.fetch()
        self.assert_one_sentence(result, "does not match its checksum")
        self.assertEqual(list(self.cache.iterdir()), [])
        self.assertIn(f"pack --silent {PACKAGE['ICON_PACKAGE']}@{PACKAGE['ICON_PACKAGE_VERSION']}",
                      self.npm_log.read_text())

    def test_a_cached_archive_that_does_not_match_stops_the_set_up(self):
        self.stand_in_npm("not the icon package")
        self.cache.mkdir(parents=True)
        (self.cache / PACKAGE["ICON_ARCHIVE"]).write_bytes(b"changed")
        self.assert_one_sentence(self.fetch(), "delete it")
        self.assertFalse(self.npm_log.exists())

    def test_a_cached_archive_that_matches_needs_no_npm(self):
        real = pathlib.Path(os.environ.get("XDG_CACHE_HOME") or pathlib.Path.home() / ".cache") / "vorlan-voru"
        archive = real / PACKAGE["ICON_ARCHIVE"]
        if not archive.exists():
            self.skipTest("the icon package is not cached here")
        self.stand_in_npm("not the icon package")
        self.cache.mkdir(parents=True)
        (self.cache / PACKAGE["ICON_ARCHIVE"]).write_bytes(archive.read_bytes())
        result = self.fetch()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertFalse(self.npm_log.exists())


if __name__ == "__main__":
    unittest.main()
