# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""The libjpeg releases the decoder is tested on, each built from its archive into a
prefix of its own as a distribution ships it: the library, its programs, and
jpegint.h from the same source tree beside the other headers. Prefixes are kept in
a cache folder keyed by the archive's checksum, so a second run builds nothing."""

import hashlib
import os
import shutil
import subprocess
import tarfile
import tempfile
from dataclasses import dataclass


@dataclass(frozen=True)
class Release:
    name: str       # the prefix's folder and the name the matrix prints
    archive: str    # file name in the archive folder
    jpeg8: bool = False


# Who ships each: Debian 12/13 (2.1.5), Ubuntu 22.04 (2.1.2, jpeg8), Ubuntu 24.04
# (2.1.5, jpeg8), Fedora 41 (3.0), Fedora 42, Arch and openSUSE (3.1), the newest (3.2).
TURBO = [
    Release("2.1.5", "libjpeg-turbo-2.1.5.tar.gz"),
    Release("2.1.2-jpeg8", "libjpeg-turbo-2.1.2.tar.gz", jpeg8=True),
    Release("2.1.5-jpeg8", "libjpeg-turbo-2.1.5.tar.gz", jpeg8=True),
    Release("3.0.4", "libjpeg-turbo-3.0.4.tar.gz"),
    Release("3.1.4.1", "libjpeg-turbo-3.1.4.1.tar.gz"),
    Release("3.2.0", "libjpeg-turbo-3.2.0.tar.gz"),
]
# The system's own libjpeg, as the default build finds it (Debian 12's 2.1.5 in CI).
SYSTEM = Release("system", "")
# The Independent JPEG Group's release 6b: the reference for the answers.
RELEASE_6B = Release("6b", "jpeg-6b.tar.gz")


def cache_dir():
    base = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return os.path.join(base, "vistrel", "libjpeg")


def checksum(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()[:16]


def _unpack(archive, into):
    with tarfile.open(archive) as tar:
        # Python 3.11.4 and later can refuse members that would land outside the folder.
        safe = {"filter": "data"} if hasattr(tarfile, "data_filter") else {}
        tar.extractall(into, **safe)
    (top,) = os.listdir(into)
    return os.path.join(into, top)


def _run(command, cwd, log):
    with open(log, "a", encoding="utf-8") as out:
        out.write("$ " + " ".join(command) + "\n")
        out.flush()
        subprocess.run(command, cwd=cwd, stdout=out, stderr=subprocess.STDOUT, check=True)


def _build_turbo(release, source, prefix, jobs, log):
    build = os.path.join(source, "build")
    _run(["cmake", "-S", source, "-B", build, "-DCMAKE_BUILD_TYPE=Release",
          f"-DCMAKE_INSTALL_PREFIX={prefix}",
          # 2.1 takes a relative folder as one below the sources.
          f"-DCMAKE_INSTALL_LIBDIR={prefix}/lib",
          "-DENABLE_STATIC=OFF", "-DWITH_TURBOJPEG=OFF",
          f"-DWITH_JPEG8={1 if release.jpeg8 else 0}"], source, log)
    _run(["cmake", "--build", build, "-j", str(jobs)], source, log)
    _run(["cmake", "--install", build], source, log)
    # The header the distributions add; 3.x keep the sources in src/.
    header = next(p for p in (os.path.join(source, "src", "jpegint.h"), os.path.join(source, "jpegint.h"))
                  if os.path.exists(p))
    shutil.copy(header, os.path.join(prefix, "include"))


def _build_6b(source, prefix, jobs, log):
    # Its own configure and makefile; the programs and the library stay in the
    # source folder, which becomes the prefix.
    env = dict(os.environ, CFLAGS="-O2 -fPIC")
    with open(log, "a", encoding="utf-8") as out:
        for command in (["./configure"], ["make", "-j", str(jobs)]):
            subprocess.run(command, cwd=source, env=env, stdout=out, stderr=subprocess.STDOUT, check=True)
    shutil.move(source, prefix)


def prefix(release, archive_dir, jobs):
    """The release's prefix, built first when the cache has none for its archive."""
    archive = os.path.join(archive_dir, release.archive)
    target = os.path.join(cache_dir(), f"{release.name}-{checksum(archive)}")
    if os.path.exists(os.path.join(target, ".complete")):
        return target
    shutil.rmtree(target, ignore_errors=True)
    os.makedirs(cache_dir(), exist_ok=True)
    with tempfile.TemporaryDirectory(dir=cache_dir()) as scratch:
        source = _unpack(archive, scratch)
        log = os.path.join(scratch, "build.log")
        try:
            if release is RELEASE_6B:
                _build_6b(source, target, jobs, log)
            else:
                _build_turbo(release, source, target, jobs, log)
        except subprocess.CalledProcessError:
            with open(log, encoding="utf-8") as f:
                raise RuntimeError(f"building libjpeg {release.name} failed:\n{f.read()[-4000:]}") from None
    open(os.path.join(target, ".complete"), "w").close()
    return target
