#!/usr/bin/env python3
"""Renders the program's icon, vantrel.svg, as the PNG sizes of a hicolor icon theme
(hicolor/<size>x<size>/apps/vantrel.png) with rsvg-convert (Debian: librsvg2-bin). The build
compiles these files into the program (cmake/EmbedProgramIcon.cmake)."""
import pathlib
import subprocess

HERE = pathlib.Path(__file__).resolve().parent
SIZES = (16, 32, 48, 64, 128, 256)


def render(size):
    png = HERE / "hicolor" / f"{size}x{size}" / "apps" / "vantrel.png"
    png.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", str(png), str(HERE / "vantrel.svg")],
                   check=True)


def main():
    for size in SIZES:
        render(size)


if __name__ == "__main__":
    main()
