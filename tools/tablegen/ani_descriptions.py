"""Writes the frame-animation description files that DB_AnimationList's `config` column names.

A description file is JSON (whatever its extension): an object of animations by name, each a list of
texts: the delay per frame in seconds, then the frame image files in playing order. A row whose
resPath lists the frame images themselves plays those images; a row that lists sheets plays the
numbered images in the folder named after the animation, beside its description file.

Run after frame_tables.py: python3 tools/tablegen/ani_descriptions.py
"""

import json
import os
import posixpath

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TABLE = os.path.join(ROOT, "res", "Scripts", "data", "DB_AnimationList.json")

DELAY = "0.1"
FRAMES_PER_SHEET_ROW = {"transform": 12}
DEFAULT_FRAMES = 8


def frames_of(name, config, res_paths):
    images = [p for p in res_paths if p.lower().endswith((".png", ".jpg"))]
    if images and len(images) == len(res_paths):
        return images
    folder = posixpath.join(posixpath.dirname(config), name)
    kind = posixpath.basename(posixpath.dirname(config))
    count = FRAMES_PER_SHEET_ROW.get(kind, DEFAULT_FRAMES)
    return [posixpath.join(folder, "%s_%02d.png" % (name, k)) for k in range(1, count + 1)]


def main():
    with open(TABLE, encoding="utf-8") as f:
        table = json.load(f)
    keys = table["keys"]
    col = {k: i for i, k in enumerate(keys)}
    files = {}
    for row in table["rows"]:
        name, config, res_paths = row[col["name"]], row[col["config"]], row[col["resPath"]]
        files.setdefault(config, {})[name] = [DELAY] + frames_of(name, config, res_paths)
    for config, doc in files.items():
        path = os.path.join(ROOT, "res", *config.split("/"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(json.dumps(doc, ensure_ascii=False, indent=1) + "\n")
    print("wrote %d description files" % len(files))


if __name__ == "__main__":
    main()
