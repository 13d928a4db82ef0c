# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""Puts the built programs where a user gets them (an install prefix, a Debian
package) and reads back what landed there, for the install tests."""

import configparser
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "e2e"))
from needs import outcome  # noqa: E402

PACKAGE = "vistrel"
PROGRAMS = ("Vistrel", "Quillon")
ICON_SIZES = (16, 24, 32, 48, 256)
APP_ID_PREFIX = "net.vistrel."
INSTALLED_FILES = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__)))), "packaging", "installed-files.txt")


def app_id(program):
    return APP_ID_PREFIX + program


def installed_files():
    """Path below the prefix -> install component, from packaging/installed-files.txt."""
    with open(INSTALLED_FILES, encoding="utf-8") as f:
        entries = [line.split() for line in f if line.strip() and not line.startswith("#")]
    return {path: component for component, path in entries}


def expected_files(component=None):
    """Every file an install (of one component) must put below its prefix, and nothing else."""
    return {path for path, c in installed_files().items() if component in (None, c)}


def run(argv, **kwargs):
    """Runs a tool and returns its output; the output goes into the error when it fails."""
    done = subprocess.run(argv, capture_output=True, text=True, check=False, **kwargs)
    if done.returncode != 0:
        raise AssertionError(f"{' '.join(argv)} exited with {done.returncode}:\n"
                             f"{done.stdout}{done.stderr}")
    return done.stdout


def install(build_dir, prefix, component=None):
    run(["cmake", "--install", build_dir, "--prefix", prefix]
        + (["--component", component] if component else []))


def build_deb(build_dir, out_dir):
    """Runs CPack's Debian generator with its work folder in out_dir; the .deb path."""
    run(["cpack", "-G", "DEB", "--config", os.path.join(build_dir, "CPackConfig.cmake"),
         "-B", out_dir])
    debs = glob.glob(os.path.join(out_dir, "*.deb"))
    if len(debs) != 1:
        raise AssertionError(f"expected one package in {out_dir}, found {debs}")
    return debs[0]


def files_below(root):
    """Paths of the regular files under root, relative to it."""
    return {os.path.relpath(os.path.join(folder, name), root)
            for folder, _, names in os.walk(root) for name in names}


def desktop_entry(path):
    """The [Desktop Entry] group as a dict, keys kept as written (Name[ja] too)."""
    parser = configparser.ConfigParser(interpolation=None, strict=True)
    parser.optionxform = str
    with open(path, encoding="utf-8") as f:
        parser.read_file(f)
    return dict(parser["Desktop Entry"])


def png_size(path):
    with Image.open(path) as image:
        if image.format != "PNG":
            raise AssertionError(f"{path} is not a PNG file but {image.format}")
        return image.size


class InstallTestCase(unittest.TestCase):
    """Base of the install tests: build and source folders from the command line,
    a scratch folder per test class."""

    build_dir = source_dir = None

    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="install-test-")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)


def main():
    """Runs the tests of the calling script: BUILD_DIR SOURCE_DIR [unittest options]."""
    if len(sys.argv) < 3:
        sys.exit(f"usage: {sys.argv[0]} BUILD_DIR SOURCE_DIR [unittest options]")
    InstallTestCase.build_dir = os.path.abspath(sys.argv[1])
    InstallTestCase.source_dir = os.path.abspath(sys.argv[2])
    # A skipped test exits with needs.py's SKIPPED, which ctest reports as a skip.
    program = unittest.main(argv=[sys.argv[0]] + sys.argv[3:], exit=False)
    sys.exit(outcome(program.result))
