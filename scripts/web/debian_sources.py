"""Source-package access for the browser build: makes apt able to fetch Debian source
packages from the mirror this machine already uses (read from its own apt sources, never
written into the project), finds a package's newest source version and fetches it into a
cache folder, checking every file against the archive's signed index."""
import hashlib
import os
import re
import shutil
import subprocess
import tempfile
from pathlib import Path

DEB822_DIR = Path("/etc/apt/sources.list.d")
ONE_LINE_LIST = Path("/etc/apt/sources.list")
OUR_ENTRY = DEB822_DIR / "tovelin-web-src.sources"


def _codename():
    try:
        text = Path("/etc/os-release").read_text()
    except OSError:
        return ""
    m = re.search(r"^VERSION_CODENAME=\"?([a-z]+)\"?$", text, re.M)
    return m.group(1) if m else ""


def _deb822_stanzas(text):
    """Each stanza of a deb822 file as a dict of field -> value (comments dropped)."""
    stanzas, current, key = [], {}, None
    for line in text.splitlines():
        if line.startswith("#"):
            continue
        if not line.strip():
            if current:
                stanzas.append(current)
            current, key = {}, None
            continue
        if line[0] in " \t" and key:
            current[key] += "\n" + line.strip()
            continue
        name, sep, value = line.partition(":")
        if not sep:
            continue
        key = name.strip()
        current[key] = value.strip()
    if current:
        stanzas.append(current)
    return stanzas


def _one_line_entry(line, codename):
    """(uris, suites, components, signed_by) of a one-line `deb` entry for this release
    ("deb [options] URI SUITE COMPONENT..."), else None."""
    words = line.split("#", 1)[0].split()
    if not words or words[0] != "deb":
        return None
    words = words[1:]
    signed_by = ""
    if words and words[0].startswith("["):
        options = []
        while words:
            options.append(words.pop(0))
            if options[-1].endswith("]"):
                break
        for option in " ".join(options).strip("[]").split():
            if option.startswith("signed-by="):
                signed_by = option.split("=", 1)[1]
    if len(words) < 2 or words[1].split("-")[0] != codename:
        return None
    return ([words[0]], [words[1]], words[2:] or ["main"], signed_by)


def _debian_archive_entries(codename):
    """(uris, suites, components, signed_by) of every enabled binary entry for this Debian
    release. Third-party repositories (other suite names) are left out."""
    entries = []
    for path in sorted(DEB822_DIR.glob("*.sources")):
        if path == OUR_ENTRY:
            continue
        for st in _deb822_stanzas(path.read_text()):
            if st.get("Enabled", "yes").lower() == "no":
                continue
            if "deb" not in st.get("Types", "").split():
                continue
            suites = [s for s in st.get("Suites", "").split() if s.split("-")[0] == codename]
            if not suites or not st.get("URIs"):
                continue
            entries.append((st["URIs"].split(), suites, st.get("Components", "main").split(),
                            st.get("Signed-By", "")))
    if ONE_LINE_LIST.exists():
        for line in ONE_LINE_LIST.read_text().splitlines():
            entry = _one_line_entry(line, codename)
            if entry:
                entries.append(entry)
    return entries


def _render_entries(entries):
    out = ["# Source packages for Tovelin's browser build, made from this machine's own",
           "# apt sources by scripts/web/debian_sources.py. Safe to delete.", ""]
    for uris, suites, components, signed_by in entries:
        out.append("Types: deb-src")
        out.append("URIs: " + " ".join(uris))
        out.append("Suites: " + " ".join(suites))
        out.append("Components: " + " ".join(components))
        if signed_by:
            out.append("Signed-By: " + signed_by)
        out.append("")
    return "\n".join(out)


def _sudo():
    return [] if os.geteuid() == 0 else ["sudo"]


def showsrc(package):
    """apt-cache's source records of a package (empty text when apt knows none)."""
    r = subprocess.run(["apt-cache", "showsrc", "--only-source", package],
                       capture_output=True, text=True, check=False)
    return r.stdout if r.returncode == 0 else ""


def ensure_source_entries(probe_package, log):
    """Makes `apt-get source` work: writes the deb-src entry when missing or out of date and
    updates apt's lists when the probe package has no source record yet."""
    codename = _codename()
    entries = _debian_archive_entries(codename)
    if not entries:
        raise SystemExit("web deps: no enabled Debian entry for '%s' in the apt sources; "
                         "cannot fetch source packages" % codename)
    wanted = _render_entries(entries)
    current = OUR_ENTRY.read_text() if OUR_ENTRY.exists() else None
    changed = current != wanted
    if changed:
        log("adding the deb-src entry %s (from the machine's own apt sources)" % OUR_ENTRY)
        with tempfile.NamedTemporaryFile("w", dir="/tmp", delete=False) as tmp:
            tmp.write(wanted)
        subprocess.run(_sudo() + ["install", "-m", "0644", tmp.name, str(OUR_ENTRY)], check=True)
        os.unlink(tmp.name)
    if changed or not showsrc(probe_package):
        log("updating apt's package lists for the source entries")
        subprocess.run(_sudo() + ["apt-get", "update"], check=True,
                       stdout=subprocess.DEVNULL)
    if not showsrc(probe_package):
        raise SystemExit("web deps: apt still knows no source of %s after an update" %
                         probe_package)


def _parse_records(text):
    return _deb822_stanzas(text)


def _compare_versions(a, op, b):
    return subprocess.run(["dpkg", "--compare-versions", a, op, b],
                          check=False).returncode == 0


def newest_source(package):
    """(version, {file name: sha256}) of the newest source version apt knows."""
    best = None
    for rec in _parse_records(showsrc(package)):
        if rec.get("Package") != package or "Version" not in rec:
            continue
        if best is None or _compare_versions(rec["Version"], "gt", best["Version"]):
            best = rec
    if best is None:
        raise SystemExit("web deps: apt knows no source package %s" % package)
    files = {}
    for line in best.get("Checksums-Sha256", "").splitlines():
        parts = line.split()
        if len(parts) == 3:
            files[parts[2]] = parts[0]
    if not files:
        raise SystemExit("web deps: the source record of %s lists no checksums" % package)
    return best["Version"], files


def _run_quietly(args, cwd=None):
    """Runs a tool and shows its output only when it fails."""
    r = subprocess.run(args, cwd=cwd, capture_output=True, text=True, check=False)
    if r.returncode != 0:
        print(r.stdout + r.stderr)
        raise SystemExit("web deps: %s failed (exit %d)" % (" ".join(args[:2]), r.returncode))


def sha256_of(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def _files_match(folder, files):
    return all((folder / name).is_file() and sha256_of(folder / name) == digest
               for name, digest in files.items())


def fetch_source(package, version, files, cache, log):
    """The folder of the package's downloaded source files (.dsc, tarballs), fetched with
    `apt-get source --download-only` unless a cached copy matches the signed index."""
    folder = cache / ("%s_%s" % (package, version.replace(":", "%3a")))
    if folder.is_dir():
        if _files_match(folder, files):
            return folder
        log("cached source of %s %s does not match the archive; fetching it again" %
            (package, version))
        shutil.rmtree(folder)
    cache.mkdir(parents=True, exist_ok=True)
    work = Path(tempfile.mkdtemp(prefix=".fetch-", dir=cache))
    try:
        log("fetching the Debian source of %s %s" % (package, version))
        _run_quietly(["apt-get", "source", "--download-only", "--only-source",
                      "%s=%s" % (package, version)], cwd=work)
        for name in list(files):
            if not (work / name).is_file():
                raise SystemExit("web deps: apt-get source did not bring %s" % name)
        if not _files_match(work, files):
            raise SystemExit("web deps: the fetched source of %s does not match the "
                             "archive's checksums" % package)
        for extra in work.iterdir():
            if extra.name not in files:
                extra.unlink()
        work.rename(folder)
    finally:
        if work.exists():
            shutil.rmtree(work)
    return folder


def unpack_source(folder, dest):
    """Unpacks the .dsc in `folder` into `dest` (dpkg-source checks it against the .dsc)."""
    dscs = sorted(folder.glob("*.dsc"))
    if len(dscs) != 1:
        raise SystemExit("web deps: expected one .dsc in %s" % folder)
    if dest.exists():
        shutil.rmtree(dest)
    dest.parent.mkdir(parents=True, exist_ok=True)
    _run_quietly(["dpkg-source", "-x", str(dscs[0]), str(dest)])
    return dest
