#!/usr/bin/python3
"""The include-graph tool on small trees of its own: it counts arrows, finds the ones that run
up or sideways against the layers, and passes a tree whose arrows all point down."""
import io
import os
import sys
import tempfile
import unittest
from contextlib import redirect_stdout

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import layers  # noqa: E402


class LayersTool(unittest.TestCase):
    def tree(self, files):
        root = tempfile.mkdtemp(prefix="layers-")
        self.addCleanup(lambda: __import__("shutil").rmtree(root))
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
        return root

    def run_tool(self, root):
        out = io.StringIO()
        with redirect_stdout(out):
            status = layers.main(["--root", root])
        return status, out.getvalue()

    def test_downward_arrows_pass_with_their_counts(self):
        root = self.tree({
            "slat/screen.cpp": '#include "slat/screen.h"\n#include "platform/platform.h"\n',
            "display/board.cpp": '#include "model/board.h"\n#include "model/rules.h"\n'
                                 '#include "slat/slat.h"\n#include <cstdio>\n',
            "game/main.cpp": '#include "platform/backends.h"\n#include "display/board.h"\n',
        })
        status, out = self.run_tool(root)
        self.assertEqual(status, 0, out)
        self.assertRegex(out, r"display -> model\s+2\n")
        self.assertRegex(out, r"display -> slat\s+1\n")
        self.assertRegex(out, r"game -> platform\s+1\n")
        self.assertIn("every arrow points down", out)
        self.assertNotIn("slat -> slat", out)

    def test_each_kind_of_offence_is_listed_and_fails(self):
        cases = [
            # (file, include, what the listing must say)
            ("display/render.cpp", "game/state.h", "display may not include game"),
            ("opponent/rules.cpp", "game/turn.h", "opponent may not include game"),
            # The model stands on nothing, not even the console library below it in the list.
            ("model/rules.cpp", "slat/keyboard.h", "model may not include slat"),
            ("slat/video.cpp", "model/board.h", "slat may not include model"),
            # The coach stands on the model and nothing else; nothing below it sees it.
            ("coach/net.cpp", "display/board.h", "coach may not include display"),
            ("model/rules.cpp", "coach/evaluator.h", "model may not include coach"),
            # A relative path reaches the same header and counts the same.
            ("display/render.cpp", "../game/state.h", "display may not include game"),
        ]
        for path, include, said in cases:
            with self.subTest(path=path, include=include):
                files = {path: f'// a comment\n#include "{include}"\n'}
                # A quoted include is looked for beside the file first, then from the root.
                relative = include.startswith("..")
                target = os.path.normpath(os.path.join(os.path.dirname(path), include)) if relative else include
                files[target] = "#pragma once\n"
                status, out = self.run_tool(self.tree(files))
                self.assertEqual(status, 1, out)
                self.assertIn(f'{path}:2: #include "{include}"', out)
                self.assertIn(said, out)

    def test_a_header_of_the_same_folder_is_no_arrow(self):
        root = self.tree({"game/menu.cpp": '#include "menu.h"\n', "game/menu.h": ""})
        status, out = self.run_tool(root)
        self.assertEqual(status, 0, out)
        self.assertNotIn("->", out)


if __name__ == "__main__":
    unittest.main()
