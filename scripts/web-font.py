#!/usr/bin/env python3
"""Cuts the interface font down to the characters the game can show: every
character of the asset files and of the program's sources, plus printable
ASCII (numbers and names the game makes up at run time). The browser build
ships the result instead of the whole CJK font.

usage: web-font.py FONT OUTPUT FOLDER...
"""
import pathlib
import subprocess
import sys
import tempfile

TEXT_SUFFIXES = {".json", ".tmj", ".tsj", ".cpp", ".h"}


def characters(folders):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for folder in folders:
        for path in sorted(pathlib.Path(folder).rglob("*")):
            if path.suffix in TEXT_SUFFIXES and path.is_file():
                chars.update(path.read_text(encoding="utf-8", errors="replace"))
    return sorted(c for c in chars if ord(c) >= 0x20 and c != "\ufffd")


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    font, output, folders = sys.argv[1], sys.argv[2], sys.argv[3:]
    chars = characters(folders)
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as listing:
        listing.write("".join(chars))
    # Face 0 of a collection is the proportional face; hinting stays for small sizes.
    command = ["pyftsubset", font, f"--text-file={listing.name}", f"--output-file={output}",
               "--font-number=0", "--layout-features=*", "--name-IDs=*", "--notdef-outline"]
    result = subprocess.run(command, capture_output=True, text=True)
    pathlib.Path(listing.name).unlink()
    if result.returncode != 0:
        sys.exit(f"web-font: pyftsubset failed on {font}:\n{result.stderr}")
    size = pathlib.Path(output).stat().st_size
    print(f"web-font: {len(chars)} characters, {pathlib.Path(font).stat().st_size // 1024} kB -> {size // 1024} kB")


if __name__ == "__main__":
    main()
