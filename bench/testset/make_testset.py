#!/usr/bin/env python3
"""Makes the identification test set for `glyphnote-bench identify`.

Glyphs of the installed families are drawn by GraphicsMagick (`gm convert
label:`), a renderer other than the program's, at several sizes, clean and
degraded (blur, noise, JPEG artefacts, slight rotation, grey ink on a light
background, and all of these at once). Writes OUT/clean.tsv and
OUT/degraded.tsv (and the same with "-designs", see DESIGNS), one case per line: picture path (relative to the manifest),
character, acceptable families separated by "|". Families that are metric
clones of each other are acceptable together. Generate into a build or /tmp
folder; nothing here is committed.

    make_testset.py --out /tmp/glyphnote-testset [--jobs 8]
"""

import argparse
import concurrent.futures
import os
import subprocess
import sys

LETTERS = "aeghkyGMQR"           # letters whose two cases differ in shape
CLEAN_SIZES = [40, 70, 100, 150, 200]
DEGRADED_SIZES = [60, 120]
DEGRADED_LETTERS = "aegkR"

# Symbol and dingbat families: their letter codes draw symbols.
SKIP = {"D050000L", "Standard Symbols PS"}

# Metric clones: a glyph of one counts as a right answer for the others.
CLONES = [
    {"Liberation Sans", "Nimbus Sans"},
    {"Liberation Serif", "Nimbus Roman"},
    {"Liberation Mono", "Nimbus Mono PS"},
    {"Liberation Sans Narrow", "Nimbus Sans Narrow"},
]

# Widths of one design. The run squishes every rendering to the picture's size,
# which all but removes the difference between a design and its condensed or
# narrow cut; the "-designs" manifests accept them together, to show how much of
# the error that accounts for.
DESIGNS = [
    {"Liberation Sans", "Nimbus Sans", "Liberation Sans Narrow", "Nimbus Sans Narrow"},
    {"DejaVu Sans", "DejaVu Sans Condensed"},
    {"DejaVu Serif", "DejaVu Serif Condensed", "DejaVu Math TeX Gyre"},
]

DEGRADATIONS = {
    # name: (label options, options after the label)
    "blur": ([], ["-blur", "0x{sigma}"]),
    "noise": ([], ["+noise", "Gaussian"]),
    "jpeg": ([], ["-quality", "12"]),
    "rotate": ([], ["-background", "white", "-rotate", "3"]),
    "grey": (["-fill", "gray35", "-background", "gray85"], []),
    "all": (["-fill", "gray35", "-background", "gray85"],
            ["-blur", "0x{sigma}", "-background", "gray85", "-rotate", "-2", "+noise", "Gaussian", "-quality", "20"]),
}


def regular_faces():
    """family -> font file of the face the program draws for that family:
    upright when there is one, nearest to regular weight, OpenType/TrueType
    before Type 1."""
    out = subprocess.run(
        ["fc-list", "--format", "%{family}\t%{style}\t%{weight}\t%{slant}\t%{file}\n"],
        check=True, capture_output=True, text=True).stdout
    best = {}
    for line in out.splitlines():
        parts = line.split("\t")
        if len(parts) != 5:
            continue
        families, styles, weight, slant, path = parts
        families = families.split(",")
        styles = styles.split(",")
        # A second family name with a style of its own names a family of its own
        # ("DejaVu Sans Condensed", style "Book"), as the program lists it.
        family = families[0]
        if len(families) > 1 and len(styles) > 1 and styles[1] in ("Book", "Regular", "Roman"):
            family = families[1]
        rank = (float(slant) != 0, abs(float(weight) - 80), 0 if path.endswith((".otf", ".ttf")) else 1, path)
        if family not in best or rank < best[family][0]:
            best[family] = (rank, path)
    return {family: path for family, (rank, path) in best.items() if family not in SKIP}


def has_letters(path):
    out = subprocess.run(["fc-query", "--format", "%{charset}", path], capture_output=True, text=True).stdout
    covered = []
    for chunk in out.split():
        low, _, high = chunk.partition("-")
        covered.append((int(low, 16), int(high or low, 16)))
    return all(any(lo <= ord(c) <= hi for lo, hi in covered) for c in LETTERS)


def acceptable(family, families, groups=CLONES):
    for group in groups:
        if family in group:
            return "|".join(sorted(f for f in group if f in families))
    return family


def draw(job):
    path, font, size, letter, label_opts, after_opts = job
    cmd = (["gm", "convert", "-font", font, "-pointsize", str(size)] + label_opts + ["label:" + letter,
           "-bordercolor", label_opts[label_opts.index("-background") + 1] if "-background" in label_opts else "white",
           "-border", str(max(4, size // 8))] + after_opts + [path])
    subprocess.run(cmd, check=True, capture_output=True)
    return path


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    args = parser.parse_args()

    faces = {f: p for f, p in regular_faces().items() if has_letters(p)}
    families = set(faces)
    os.makedirs(os.path.join(args.out, "clean"), exist_ok=True)
    os.makedirs(os.path.join(args.out, "degraded"), exist_ok=True)

    jobs, clean, degraded, clean_designs, degraded_designs = [], [], [], [], []
    for family, font in sorted(faces.items()):
        stem = family.replace(" ", "_")
        ok = acceptable(family, families)
        same_design = "|".join(sorted(set(ok.split("|")) | set(acceptable(family, families, DESIGNS).split("|"))))
        for letter in LETTERS:
            code = "%s%02x" % ("u" if letter.isupper() else "l", ord(letter))
            for size in CLEAN_SIZES:
                rel = "clean/%s-%s-%d.png" % (stem, code, size)
                jobs.append((os.path.join(args.out, rel), font, size, letter, [], []))
                clean.append("%s\t%s\t%s" % (rel, letter, ok))
                clean_designs.append("%s\t%s\t%s" % (rel, letter, same_design))
            if letter not in DEGRADED_LETTERS:
                continue
            for size in DEGRADED_SIZES:
                sigma = "%.1f" % (size / 70.0)
                for name, (label_opts, after_opts) in DEGRADATIONS.items():
                    ext = "jpg" if "-quality" in after_opts else "png"
                    rel = "degraded/%s-%s-%d-%s.%s" % (stem, code, size, name, ext)
                    after = [o.format(sigma=sigma) for o in after_opts]
                    jobs.append((os.path.join(args.out, rel), font, size, letter, label_opts, after))
                    degraded.append("%s\t%s\t%s" % (rel, letter, ok))
                    degraded_designs.append("%s\t%s\t%s" % (rel, letter, same_design))

    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for _ in pool.map(draw, jobs):
            pass
    for name, lines in (("clean", clean), ("degraded", degraded), ("clean-designs", clean_designs),
                        ("degraded-designs", degraded_designs)):
        with open(os.path.join(args.out, name + ".tsv"), "w") as f:
            f.write("\n".join(lines) + "\n")
    print("%d families, %d clean and %d degraded pictures in %s" % (len(faces), len(clean), len(degraded), args.out))


if __name__ == "__main__":
    sys.exit(main())
