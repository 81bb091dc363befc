#!/usr/bin/env python3
"""Runs scripts/check-layers on the two small trees in layers/: `good` uses every kind of
include the module table allows and must pass; `bad` breaks each rule once and must fail
naming exactly those includes."""

import pathlib
import subprocess
import sys
import unittest

HERE = pathlib.Path(__file__).resolve().parent
CHECK = HERE.parent / "check-layers"

# Each include of the bad tree and the rule it must be reported under.
BAD_INCLUDES = {
    "docx/xml/lexer.hpp:2": "docx/xml may include only docx/xml (layer order)",
    "docx/body/body.hpp:2": "docx/xml/detail/ is private to docx/xml/",
    "docx/body/body.hpp:3": "docx/body may not use ImGui",
    "docx/body/body.cpp:2": "the file does not exist",
    "docx/body/body.cpp:3": "docx/body may include only docx/xml, docx/package, docx/body",
    "docx/body/body.cpp:4": "docx/widgets is not in the layer order of docx",
    "docx/tests/helpers.hpp:2": "docx may include only docx",
    "platform/text.hpp:2": "platform may include only platform, docx/xml",
    "ui/widgets.hpp:2": "ui may include only ui, platform, docx",
    "voru/layout/lines.hpp:2": "voru/layout may include only voru/layout (layer order)",
    "voru/editor/editor.hpp:2": "voru/editor may not use ImGui",
    "voru/panes/find_pane.hpp:2": "voru/panes may include only",
    "voru/editor/core/places.hpp:2": "voru/editor/core may include only voru/editor/text, voru/editor/places, voru/editor/core (sub-layer order)",
    "voru/layout/widgets/button.hpp:2": "voru/layout/widgets is not in the sub-layer order of voru/layout",
    "voru/view/pointer.hpp:2": "voru/editor/core/writable_document.hpp is private to voru/editor/",
}


def run_check(tree):
    return subprocess.run([sys.executable, str(CHECK), "--root", str(HERE / "layers" / tree)],
                          capture_output=True, text=True)


class CheckLayersTest(unittest.TestCase):
    def test_allowed_includes_pass(self):
        result = run_check("good")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout, "")

    def test_each_breach_is_named_with_its_rule(self):
        result = run_check("bad")
        self.assertEqual(result.returncode, 1, result.stderr)
        lines = result.stdout.splitlines()
        reported = {line.split(": ")[0]: line for line in lines[:-1]}
        self.assertEqual(sorted(reported), sorted(BAD_INCLUDES))
        for place, rule in BAD_INCLUDES.items():
            self.assertIn(rule, reported[place])
        self.assertTrue(lines[-1].startswith(f"{len(BAD_INCLUDES)} include(s)"), lines[-1])


if __name__ == "__main__":
    unittest.main()
