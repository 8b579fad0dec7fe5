#!/usr/bin/env python3
"""Builds the libraries the browser edition links (SDL2, SDL2_image, SDL2_ttf with FreeType
and HarfBuzz, SDL2_mixer, SQLite, libunibreak, nlohmann-json's headers) from Debian's source packages
with Debian's emscripten, into a cache shared by every clone on this machine.

Each library lands in a folder of its own, named by a key made of everything that shapes
it: the Debian source version, the compiler's version, its recipe below and the keys of the
libraries it builds on. A folder is used only when its manifest (every file's SHA-256) still
matches; a broken or half-written one is built again. Prints the CMake search path for the
game build on the last line of --prefixes-out.

Usage: deps.py [--cache DIR] [--jobs N] --prefixes-out FILE [--timings-out FILE]
"""
import argparse
import concurrent.futures
import fcntl
import hashlib
import inspect
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import debian_sources  # noqa: E402

MANIFEST = ".tovelin-manifest.json"
# Optimisation for every library: small and fast enough; the game is the hot code.
COMMON_CMAKE = [
    "-DCMAKE_BUILD_TYPE=Release",
    "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG",
    "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG",
    "-DBUILD_SHARED_LIBS=OFF",
    "-DCMAKE_POSITION_INDEPENDENT_CODE=OFF",
]


class Recipe:
    def __init__(self, name, package, deps=(), cmake=(), build=None, subdir="",
                 optional=False):
        self.name, self.package, self.deps = name, package, list(deps)
        self.cmake, self.build, self.subdir = list(cmake), build, subdir
        # The page can do without it (the game then has a plainer fallback): a source the
        # mirror does not hold is a warning, not the end of the build.
        self.optional = optional

    def text(self):
        """Everything of the recipe that shapes the result, for its key."""
        builder = inspect.getsource(self.build) if self.build else "cmake"
        return json.dumps([self.name, self.package, self.deps, self.cmake, self.subdir,
                           COMMON_CMAKE, builder])


def log(message):
    print("web deps: " + message, flush=True)


def run(args, cwd=None, env=None, quiet_log=None):
    """Runs a build tool; its output goes to a log file, shown in part when it fails."""
    with open(quiet_log, "a") as out:
        out.write("$ " + " ".join(args) + "\n")
        out.flush()
        r = subprocess.run(args, cwd=cwd, env=env, stdout=out, stderr=subprocess.STDOUT,
                           check=False)
    if r.returncode != 0:
        tail = Path(quiet_log).read_text(errors="replace").splitlines()[-60:]
        print("\n".join(tail))
        raise SystemExit("web deps: %s failed (exit %d); full log %s" %
                         (args[0], r.returncode, quiet_log))


def cmake_build(recipe, src, work, prefix, dep_prefixes, jobs, build_log, env):
    build = work / "build"
    args = ["emcmake", "cmake", "-S", str(src / recipe.subdir), "-B", str(build), "-G",
            "Ninja", "-DCMAKE_INSTALL_PREFIX=" + str(prefix),
            "-DCMAKE_FIND_ROOT_PATH=" + ";".join(str(p) for p in dep_prefixes)]
    run(args + COMMON_CMAKE + recipe.cmake, env=env, quiet_log=build_log)
    run(["cmake", "--build", str(build), "-j", str(jobs)], env=env, quiet_log=build_log)
    stage_env = dict(env, DESTDIR=str(work / "stage"))
    run(["cmake", "--install", str(build)], env=stage_env, quiet_log=build_log)


def sqlite_build(recipe, src, work, prefix, dep_prefixes, jobs, build_log, env):
    # SQLite's tree makes its one-file form (sqlite3.c) with host tools and tclsh; that
    # file is then compiled for the browser. Single-threaded: the game has one thread.
    host = work / "host"
    host.mkdir()
    host_env = {k: v for k, v in env.items() if not k.startswith("EM")}
    run([str(src / "configure"), "--disable-tcl", "--disable-readline"], cwd=host,
        env=host_env, quiet_log=build_log)
    run(["make", "-j", str(jobs), "sqlite3.c", "sqlite3.h"], cwd=host, env=host_env,
        quiet_log=build_log)
    flags = ["-O2", "-DNDEBUG", "-DSQLITE_THREADSAFE=0", "-DSQLITE_OMIT_LOAD_EXTENSION",
             "-DSQLITE_DQS=0", "-DSQLITE_DEFAULT_MEMSTATUS=0"]
    run(["emcc", "-c", *flags, "sqlite3.c", "-o", "sqlite3.o"], cwd=host, env=env,
        quiet_log=build_log)
    stage = work / "stage" / str(prefix).lstrip("/")
    (stage / "include").mkdir(parents=True)
    (stage / "lib").mkdir()
    run(["emar", "rcs", str(stage / "lib" / "libsqlite3.a"), "sqlite3.o"], cwd=host, env=env,
        quiet_log=build_log)
    for header in ("sqlite3.h", "sqlite3ext.h"):
        shutil.copy2(host / header, stage / "include" / header)


def unibreak_build(recipe, src, work, prefix, dep_prefixes, jobs, build_log, env):
    # The game asks libunibreak only where lines may break: its line-breaking sources are
    # compiled as they are (no configure step), with a pkg-config file as the desktop's.
    out = work / "objects"
    out.mkdir()
    sources = ["linebreak.c", "linebreakdata.c", "linebreakdef.c"]
    objects = []
    for name in sources:
        obj = out / (name[:-2] + ".o")
        run(["emcc", "-c", "-O2", "-DNDEBUG", str(src / "src" / name), "-o", str(obj)],
            env=env, quiet_log=build_log)
        objects.append(str(obj))
    stage = work / "stage" / str(prefix).lstrip("/")
    (stage / "include").mkdir(parents=True)
    (stage / "lib" / "pkgconfig").mkdir(parents=True)
    run(["emar", "rcs", str(stage / "lib" / "libunibreak.a"), *objects], env=env,
        quiet_log=build_log)
    for header in ("linebreak.h", "linebreakdef.h"):
        shutil.copy2(src / "src" / header, stage / "include" / header)
    changelog = (src / "debian" / "changelog").read_text().splitlines()[0]
    version = changelog.split("(", 1)[1].split("-", 1)[0].split(")", 1)[0]
    (stage / "lib" / "pkgconfig" / "libunibreak.pc").write_text(
        "prefix=%s\nName: libunibreak\nDescription: Unicode line breaking\n"
        "Version: %s\nLibs: -L${prefix}/lib -lunibreak\nCflags: -I${prefix}/include\n"
        % (prefix, version))


RECIPES = [
    Recipe("nlohmann-json", "nlohmann-json3",
           cmake=["-DJSON_BuildTests=OFF", "-DJSON_Install=ON"]),
    Recipe("sqlite", "sqlite3", build=sqlite_build),
    Recipe("unibreak", "libunibreak", build=unibreak_build, optional=True),
    Recipe("sdl2", "libsdl2",
           cmake=["-DSDL_SHARED=OFF", "-DSDL_STATIC=ON", "-DSDL_TEST=OFF",
                  "-DSDL_PTHREADS=OFF", "-DSDL_THREADS=OFF", "-DSDL_JOYSTICK=OFF",
                  "-DSDL_HAPTIC=OFF", "-DSDL_HIDAPI=OFF", "-DSDL_SENSOR=OFF",
                  "-DSDL_POWER=OFF"]),
    Recipe("freetype", "freetype",
           cmake=["-DFT_DISABLE_ZLIB=ON", "-DFT_DISABLE_BZIP2=ON", "-DFT_DISABLE_PNG=ON",
                  "-DFT_DISABLE_HARFBUZZ=ON", "-DFT_DISABLE_BROTLI=ON"]),
    Recipe("harfbuzz", "harfbuzz", deps=["freetype"],
           cmake=["-DHB_HAVE_FREETYPE=ON", "-DHB_BUILD_SUBSET=OFF", "-DHB_BUILD_UTILS=OFF",
                  "-DHB_HAVE_GLIB=OFF", "-DHB_HAVE_ICU=OFF", "-DHB_HAVE_GOBJECT=OFF",
                  "-DHB_HAVE_INTROSPECTION=OFF", "-DHB_HAVE_GRAPHITE2=OFF"]),
    Recipe("sdl2-image", "libsdl2-image", deps=["sdl2"],
           cmake=["-DSDL2IMAGE_SAMPLES=OFF", "-DSDL2IMAGE_TESTS=OFF",
                  "-DSDL2IMAGE_VENDORED=OFF", "-DSDL2IMAGE_DEPS_SHARED=OFF",
                  "-DSDL2IMAGE_BACKEND_STB=ON", "-DSDL2IMAGE_PNG=ON",
                  "-DSDL2IMAGE_PNG_SAVE=ON", "-DSDL2IMAGE_SVG=ON",
                  # The game's pictures are SVG, its icons and screenshots PNG.
                  "-DSDL2IMAGE_AVIF=OFF", "-DSDL2IMAGE_BMP=OFF", "-DSDL2IMAGE_GIF=OFF",
                  "-DSDL2IMAGE_JPG=OFF", "-DSDL2IMAGE_JXL=OFF", "-DSDL2IMAGE_LBM=OFF",
                  "-DSDL2IMAGE_PCX=OFF", "-DSDL2IMAGE_PNM=OFF", "-DSDL2IMAGE_QOI=OFF",
                  "-DSDL2IMAGE_TGA=OFF", "-DSDL2IMAGE_TIF=OFF", "-DSDL2IMAGE_WEBP=OFF",
                  "-DSDL2IMAGE_XCF=OFF", "-DSDL2IMAGE_XPM=OFF", "-DSDL2IMAGE_XV=OFF"]),
    Recipe("sdl2-ttf", "libsdl2-ttf", deps=["sdl2", "freetype", "harfbuzz"],
           cmake=["-DSDL2TTF_SAMPLES=OFF", "-DSDL2TTF_VENDORED=OFF",
                  "-DSDL2TTF_HARFBUZZ=ON"]),
    Recipe("sdl2-mixer", "libsdl2-mixer", deps=["sdl2"],
           cmake=["-DSDL2MIXER_SAMPLES=OFF", "-DSDL2MIXER_VENDORED=OFF",
                  "-DSDL2MIXER_DEPS_SHARED=OFF", "-DSDL2MIXER_CMD=OFF",
                  # The game's sounds are Ogg Vorbis (stb_vorbis inside SDL2_mixer); WAV
                  # is always there.
                  "-DSDL2MIXER_VORBIS=STB", "-DSDL2MIXER_WAVE=ON",
                  "-DSDL2MIXER_FLAC=OFF", "-DSDL2MIXER_MOD=OFF", "-DSDL2MIXER_MP3=OFF",
                  "-DSDL2MIXER_MIDI=OFF", "-DSDL2MIXER_OPUS=OFF"]),
]


def compiler_identity():
    emcc = subprocess.run(["emcc", "--version"], capture_output=True, text=True, check=True)
    return emcc.stdout.splitlines()[0]


def digest(text):
    return hashlib.sha256(text.encode()).hexdigest()


def tree_files(root):
    """Every regular file and symbolic link under root, as sorted relative paths."""
    out = []
    for dirpath, _dirs, files in os.walk(root):
        for f in files:
            out.append(os.path.relpath(os.path.join(dirpath, f), root))
    return sorted(out)


def file_digest(path):
    if os.path.islink(path):
        return "link:" + os.readlink(path)
    return debian_sources.sha256_of(path)


def write_manifest(prefix, key, inputs):
    files = {rel: file_digest(prefix / rel) for rel in tree_files(prefix)}
    (prefix / MANIFEST).write_text(json.dumps({"key": key, "inputs": inputs, "files": files},
                                              indent=1, sort_keys=True))


def manifest_holds(prefix, key):
    """Whether the folder is whole: its manifest names this key and every file matches."""
    try:
        manifest = json.loads((prefix / MANIFEST).read_text())
    except (OSError, ValueError):
        return False
    if manifest.get("key") != key:
        return False
    files = manifest.get("files", {})
    present = [rel for rel in tree_files(prefix) if rel != MANIFEST]
    if sorted(files) != present:
        return False
    return all(file_digest(prefix / rel) == d for rel, d in files.items())


def build_environment():
    env = dict(os.environ)
    # Debian's emscripten finds its JavaScript helpers (acorn) among Debian's node modules.
    env["NODE_PATH"] = os.pathsep.join(p for p in ["/usr/share/nodejs",
                                                   env.get("NODE_PATH", "")] if p)
    return env


def build_one(recipe, version, src_files, key, inputs, prefix, dep_prefixes, cache, jobs,
              env):
    """Builds one library into its keyed folder; returns the seconds it took."""
    if prefix.exists():
        log("%s: the cached build is incomplete or changed; building it again" % recipe.name)
        shutil.rmtree(prefix)
    started = time.monotonic()
    work = Path(tempfile.mkdtemp(prefix=".work-%s-" % recipe.name, dir=cache))
    build_log = cache / (".log-%s.txt" % recipe.name)
    build_log.write_text("")
    try:
        src = debian_sources.unpack_source(src_files, work / "src")
        log("building %s %s" % (recipe.name, version))
        builder = recipe.build or cmake_build
        builder(recipe, src, work, prefix, dep_prefixes, jobs, str(build_log), env)
        staged = work / "stage" / str(prefix).lstrip("/")
        if not staged.is_dir():
            raise SystemExit("web deps: %s installed nothing" % recipe.name)
        write_manifest(staged, key, inputs)
        prefix.parent.mkdir(parents=True, exist_ok=True)
        staged.rename(prefix)  # whole or not at all
    finally:
        shutil.rmtree(work, ignore_errors=True)
    # Older builds of the same library are of no further use.
    for old in (cache / "lib").glob(recipe.name + "-*"):
        suffix = old.name[len(recipe.name) + 1:]
        if old != prefix and len(suffix) == 16 and all(c in "0123456789abcdef"
                                                       for c in suffix):
            shutil.rmtree(old, ignore_errors=True)
    build_log.unlink()
    seconds = time.monotonic() - started
    log("%s built in %.1f s" % (recipe.name, seconds))
    return seconds


def build_all(cache, jobs):
    cache.mkdir(parents=True, exist_ok=True)
    lock = open(cache / "lock", "w")
    fcntl.flock(lock, fcntl.LOCK_EX)  # one build of the cache at a time
    # Work folders of a run that was stopped midway; nobody else holds the lock.
    for stale in [*cache.glob(".work-*"), *(cache / "sources").glob(".fetch-*")]:
        shutil.rmtree(stale, ignore_errors=True)
    env = build_environment()
    compiler = compiler_identity()
    debian_sources.ensure_source_entries(RECIPES[0].package, log)

    # Keys first (a library's key holds its dependencies' keys), then the sources of what
    # must be built, one fetch at a time.
    keys, prefixes, timings, todo = {}, {}, {}, {}
    fetching = 0.0
    for recipe in RECIPES:
        version, files = debian_sources.newest_source(recipe.package)
        inputs = {"package": recipe.package, "version": version, "compiler": compiler,
                  "recipe": digest(recipe.text()),
                  "deps": {d: keys[d] for d in recipe.deps}}
        key = digest(json.dumps(inputs, sort_keys=True))[:16]
        keys[recipe.name] = key
        prefix = cache / "lib" / ("%s-%s" % (recipe.name, key))
        prefixes[recipe.name] = prefix
        timings[recipe.name] = {"version": version, "seconds": 0.0, "cached": True}
        if not manifest_holds(prefix, key):
            fetch_started = time.monotonic()
            try:
                src = debian_sources.fetch_source(recipe.package, version, files,
                                                  cache / "sources", log)
            except SystemExit as e:
                if not recipe.optional:
                    raise
                log("warning: %s is left out of the page (%s)" % (recipe.name, e))
                del prefixes[recipe.name]
                timings[recipe.name].update(cached=False, left_out=True)
                continue
            finally:
                fetching += time.monotonic() - fetch_started
            todo[recipe.name] = (recipe, version, src, key, inputs)

    # Libraries that do not need each other build side by side: SDL2's configuration
    # (hundreds of one-at-a-time compiler checks) takes longest and runs beside the rest.
    started = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, len(todo))) as pool:
        def task(name):
            recipe, version, src, key, inputs = todo[name]
            for dep in recipe.deps:
                if dep in started:
                    started[dep].result()  # raises when the dependency failed
            return build_one(recipe, version, src, key, inputs, prefixes[name],
                             [prefixes[d] for d in recipe.deps], cache, jobs, env)
        # Submitted in recipe order, so a task only waits for tasks submitted before it.
        for recipe in RECIPES:
            if recipe.name in todo:
                started[recipe.name] = pool.submit(task, recipe.name)
        failed = []
        for name, future in started.items():
            try:
                timings[name].update(seconds=round(future.result(), 1), cached=False)
            except (SystemExit, Exception) as e:  # noqa: BLE001 - reported below
                failed.append("%s (%s)" % (name, e))
    if failed:
        raise SystemExit("web deps: could not build " + "; ".join(failed))
    return prefixes, timings, fetching


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    default_cache = Path(os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache")
    parser.add_argument("--cache", type=Path,
                        default=Path(os.environ.get("TOVELIN_WEB_CACHE") or
                                     default_cache / "tovelin-web"))
    parser.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)))
    parser.add_argument("--prefixes-out", type=Path, required=True)
    parser.add_argument("--timings-out", type=Path)
    args = parser.parse_args()
    started = time.monotonic()
    prefixes, timings, fetching = build_all(args.cache.resolve(), args.jobs)
    args.prefixes_out.parent.mkdir(parents=True, exist_ok=True)
    args.prefixes_out.write_text(";".join(str(p) for p in prefixes.values()) + "\n")
    if args.timings_out:
        summary = {"libraries": timings, "fetch_seconds": round(fetching, 1),
                   "total_seconds": round(time.monotonic() - started, 1), "jobs": args.jobs}
        args.timings_out.write_text(json.dumps(summary, indent=1) + "\n")
    built = [n for n, t in timings.items() if not t["cached"] and not t.get("left_out")]
    log("libraries ready in %s (%s)" % (args.cache, ("built " + ", ".join(built))
                                        if built else "all from the cache"))


if __name__ == "__main__":
    main()
