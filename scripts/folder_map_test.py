#!/usr/bin/env python3
"""The link check of scripts/folder_map.py over a fixture tree with a wrong link list of each
kind (tests/data/layers/links/): it must report exactly the failures of expected.txt, and fail."""
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
TREE = ROOT / "tests" / "data" / "layers" / "links"

run = subprocess.run([sys.executable, str(ROOT / "scripts" / "folder_map.py"), "--root", str(TREE), "--links"],
                     capture_output=True, text=True)
expected = (TREE / "expected.txt").read_text(encoding="utf-8")
if run.returncode != 1 or run.stdout != expected:
    print(f"exit {run.returncode}, expected 1; reported:\n{run.stdout}{run.stderr}\nexpected:\n{expected}")
    sys.exit(1)
