#!/usr/bin/env python3
"""Splits a desktop build's assets for the browser: everything but the note samples and the fallback
font goes into the first-screen folder (preloaded with the app); each instrument's samples become one
pack file (its Ogg Vorbis files one after the other) in the site's samples/ folder, and the fallback font's
faces go to its later/ folder, all listed in the first-screen folder's samples.json, which the app
streams in behind the first screen. The pitch check's folders (Audio/Check) become packs marked on
demand, which the app fetches only when a check asks for them. Files are rewritten only when their
content changed."""
import argparse
import json
import pathlib
import sys

NOTES = pathlib.Path("Audio/Notes")
CHECK = pathlib.Path("Audio/Check")
SOUND_SUFFIXES = {".flac", ".ogg", ".wav"}
# Files the first screen does without, fetched after it like the samples: the fallback font's faces
# draw only characters the app's own font lacks.
LATER = [pathlib.Path("fonts/DejaVuSans.ttf"), pathlib.Path("fonts/DejaVuSans-Bold.ttf")]


def write_if_changed(path: pathlib.Path, data: bytes) -> None:
    if path.exists() and path.read_bytes() == data:
        return
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


def copy_first_screen(assets: pathlib.Path, first: pathlib.Path) -> None:
    wanted = set()
    for source in assets.rglob("*"):
        rel = source.relative_to(assets)
        packed = any(rel.parts[: len(root.parts)] == root.parts for root in (NOTES, CHECK))
        if source.is_dir() or packed or rel.name == ".rendered" or rel in LATER:
            continue
        wanted.add(rel)
        write_if_changed(first / rel, source.read_bytes())
    for old in first.rglob("*"):
        if old.is_file() and old.relative_to(first) not in wanted and old.name != "samples.json":
            old.unlink()


def pack_instruments(assets: pathlib.Path, site: pathlib.Path, root: pathlib.Path, prefix: str) -> list:
    packs = []
    if not (assets / root).is_dir():
        return packs
    for folder in sorted(p for p in (assets / root).iterdir() if p.is_dir()):
        clips, data = [], bytearray()
        for clip in sorted(f for f in folder.iterdir() if f.suffix in SOUND_SUFFIXES):
            body = clip.read_bytes()
            clips.append({"name": clip.stem, "offset": len(data), "length": len(body)})
            data += body
        name = f"samples/{prefix}{folder.name}.pack"
        write_if_changed(site / name, bytes(data))
        pack = {"folder": str(root / folder.name), "url": name, "bytes": len(data), "clips": clips}
        if root == CHECK:
            pack["onDemand"] = True
        packs.append(pack)
    return packs


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--assets", required=True, type=pathlib.Path)
    parser.add_argument("--first", required=True, type=pathlib.Path)
    parser.add_argument("--site", required=True, type=pathlib.Path)
    parser.add_argument("--sample-rate", type=int, default=44100)
    args = parser.parse_args()
    if not (args.assets / "Localization.json").is_file() or not (args.assets / NOTES).is_dir():
        print(f"stage_assets: {args.assets} is not a desktop build's assets folder with rendered samples",
              file=sys.stderr)
        return 2
    copy_first_screen(args.assets, args.first)
    packs = pack_instruments(args.assets, args.site, NOTES, "") + pack_instruments(args.assets, args.site, CHECK, "check-")
    later = []
    for rel in LATER:
        if (args.assets / rel).is_file():
            write_if_changed(args.site / "later" / rel, (args.assets / rel).read_bytes())
            later.append({"path": str(rel), "url": f"later/{rel}"})
    index = {"sampleRate": args.sample_rate, "packs": packs, "files": later}
    write_if_changed(args.first / "samples.json", (json.dumps(index, indent=1) + "\n").encode())
    stale = args.site / "samples"
    for old in stale.glob("*.pack"):
        if f"samples/{old.name}" not in {p["url"] for p in packs}:
            old.unlink()
    return 0


if __name__ == "__main__":
    sys.exit(main())
