# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""Puts the built programs where a user gets them (an install prefix, a Debian
package) and reads back what landed there, for the install tests."""

import configparser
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
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
APP_ID_PREFIX = "net.vistrel."
SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
INSTALLED_FILES = os.path.join(SOURCE_DIR, "packaging", "installed-files.txt")
DOC_DIR = f"share/doc/{PACKAGE}"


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


def debian_files():
    """What the Debian package holds below /usr: the install's files, but the licence
    text (debian/copyright carries it) and with the README compressed, as debhelper
    does, plus the package's copyright and changelog."""
    files = expected_files() - {f"{DOC_DIR}/LICENSE", f"{DOC_DIR}/README.md"}
    return files | {f"{DOC_DIR}/{name}" for name in ("README.md.gz", "copyright", "changelog.gz")}


def links():
    """The lower-case commands and manual pages, each a link beside the named one:
    path below the prefix -> what the link holds."""
    pairs = {}
    for program in PROGRAMS:
        pairs[f"bin/{program.lower()}"] = program
        pairs[f"share/man/man1/{program.lower()}.1.gz"] = f"{program}.1.gz"
    return pairs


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


def copy_source(source_dir, folder):
    """The source tree's files, committed or not but never ignored ones (build folders),
    copied to folder: a package build writes into its source tree."""
    names = run(["git", "-C", source_dir, "ls-files", "-z", "--cached", "--others",
                 "--exclude-standard"]).split("\0")
    for name in filter(None, names):
        if os.path.lexists(os.path.join(source_dir, name)):
            os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
            shutil.copy2(os.path.join(source_dir, name), os.path.join(folder, name),
                         follow_symlinks=False)


def build_debian_package(source_dir, out_dir):
    """dpkg-buildpackage -us -uc on a copy of the source in out_dir/vistrel; the files
    it made beside that copy, by name."""
    tree = os.path.join(out_dir, PACKAGE)
    copy_source(source_dir, tree)
    jobs = os.environ.get("JOBS", str(os.cpu_count()))
    env = dict(os.environ, DEB_BUILD_OPTIONS=f"parallel={jobs}")
    run(["dpkg-buildpackage", "-us", "-uc"], cwd=tree, env=env)
    return {name: os.path.join(out_dir, name) for name in os.listdir(out_dir) if name != PACKAGE}


def files_below(root):
    """Paths of the files and links under root, relative to it."""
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
