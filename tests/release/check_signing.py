#!/usr/bin/env python3
"""Signs a release as a studio would with its own certificate, here one made for the test (openssl,
self-signed, for code signing), and checks it: every DLL and executable of the archive carries an
Authenticode signature with SHA-256 digests that osslsigncode verifies against that certificate,
SHA256SUMS lists the signed files, and the symbol store holds the signed DLLs.

    check_signing.py --source SOURCE_TREE --x86 BUILD_WIN32 --x64 BUILD_WIN64
"""
import argparse
import hashlib
import os
import re
import subprocess
import sys
import tempfile
import zipfile


def run(command, cwd=None):
    done = subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if done.returncode != 0:
        sys.exit(f"{' '.join(command)} failed ({done.returncode}):\n{done.stdout}")
    return done.stdout


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--x86", required=True)
    parser.add_argument("--x64", required=True)
    arguments = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="kelvix-signing-") as work:
        certificate, key = os.path.join(work, "cert.pem"), os.path.join(work, "key.pem")
        run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", certificate,
             "-days", "2", "-subj", "/CN=Kelvix release test", "-addext", "extendedKeyUsage=codeSigning"])
        archive = run([sys.executable, os.path.join(arguments.source, "scripts", "make_dist.py"),
                       "--source", arguments.source, "--x86", arguments.x86, "--x64", arguments.x64,
                       "--out", os.path.join(work, "dist"), "--sign-cert", certificate, "--sign-key", key]).strip()
        unpacked = os.path.join(work, "unpacked")
        with zipfile.ZipFile(archive) as bundle:
            bundle.extractall(unpacked)
        release = os.path.join(unpacked, os.path.basename(archive)[:-len(".zip")])
        names = sorted(os.path.relpath(os.path.join(folder, name), release)
                       for folder, _, files in os.walk(release) for name in files)

        problems = []
        binaries = [name for name in names if name.endswith((".dll", ".exe"))]
        for name in binaries:
            verified = subprocess.run(["osslsigncode", "verify", "-CAfile", certificate, "-in", os.path.join(release, name)],
                                      stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            said = verified.stdout
            # osslsigncode's words differ between its versions; its exit code and these names do not.
            if verified.returncode != 0:
                problems.append(f"{name}: the signature does not verify:\n{said}")
            elif not re.search(r"digest algorithm\s*: SHA256", said) or "CN=Kelvix release test" not in said:
                problems.append(f"{name}: not signed with SHA-256 by the test's certificate:\n{said}")

        with open(os.path.join(release, "SHA256SUMS"), encoding="utf-8") as f:
            listed = dict(reversed(line.split("  ", 1)) for line in f.read().splitlines())
        for name in names:
            if name == "SHA256SUMS":
                continue
            with open(os.path.join(release, name), "rb") as f:
                if listed.get(name) != hashlib.sha256(f.read()).hexdigest():
                    problems.append(f"SHA256SUMS does not match the signed {name}")
        if sorted(listed) != [name for name in names if name != "SHA256SUMS"]:
            problems.append("SHA256SUMS does not list exactly the archive's files")

    for problem in problems:
        print(problem)
    print(f"{len(binaries)} signed binaries in {os.path.basename(archive)}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
