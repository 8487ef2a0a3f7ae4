"""Writes the skeleton descriptions that the tables name: every fighter's normal and transformed
skeleton (DB_career_resouse `res_json_path`, `res_tjson_path`) and the battle backgrounds' skeletons
and bone animations (DB_BGConfig layers of types 3 and 4).

A skeleton description is JSON: a content size and the animations by name, each with its duration
and its timed events (the host's skeleton runtime reads it; see src/host/SkeletonAnimation.h). The
events are what the fighter states count, so they follow the presentation rows exactly:
- "gongji" carries one event per beat of the fighter's plain-attack row (`attackId` for the normal
  form, `transAttackId` for the transformed one): `attackCount` beats without effects, one per
  effect entry with effects; every beat is named "Event_Attack".
- each skill chain (`attackAction` split on "|") carries, over its animations, one event per effect
  entry of the skill's row, named after the entry's `spineEvent`; a fighter's normal skeleton plays
  the skills of its slots 1 and 3, its transformed skeleton the skill of slot 2.
- the four hit reactions carry one event each (the moment the hit lands), the struggle its dust and
  its turn; the other animations carry none.
In a chain every animation but the last blends into the next over the last 0.2 s, so no event is
placed there (the runtime does not fire events of an animation being blended out).

Run after the hero, monster and frame tables: python3 tools/tablegen/skeleton_descriptions.py
"""

import json
import os
from collections import defaultdict

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DATA = os.path.join(ROOT, "res", "Scripts", "data")

CHAIN_MIX = 0.2
# name: (duration, events as (name, time)), for the animations every fighter skeleton carries.
COMMON = {
    "daiji": (1.0, []),
    "paobu": (0.5, []),
    "aida": (0.4, [("Event_HitOn", 0.1)]),
    "aida_fei": (0.6, [("Event_HitFly", 0.15)]),
    "aida_zhuidi": (0.7, [("Event_HitDown", 0.2)]),
    "aida_jifeixialuo": (0.8, [("Event_HitDown", 0.2)]),
    "siwang": (0.8, []),
    "tiao": (0.5, []),
    "zhengzha": (1.2, [("Event_Struggle_Dust", 0.2), ("Event_Struggle", 0.9)]),
    "chiren": (1.0, []),
}
ATTACK_DURATION = 0.8
CHAIN_DURATION = {"xiaojineng": 0.7, "dajineng": 0.9, "jineng_buff": 0.8}
# A figure stands under its hp bar (the row's `lifeOffsetY`, `translifeOffsetY`: the bar's centre above
# the feet, the bar 14 high), its head this far below the bar's centre. The slots of a side stand about
# 100 apart, so a figure of 150 leaves most of the one behind it in view; the transformed form stands
# under a higher bar (200 against 172), so it is taller.
BELOW_BAR = 22
NORMAL_WIDTH, TRANSFORMED_WIDTH = 0.64, 0.6


def generated(name):
    with open(os.path.join(DATA, name + ".json"), encoding="utf-8") as f:
        doc = json.load(f)
    return [dict(zip(doc["keys"], r)) for r in doc["rows"]]


def listed(name, key):
    with open(os.path.join(DATA, name + ".json"), encoding="utf-8") as f:
        return json.load(f)[key]


def spread(count, duration, last_in_chain):
    """Times of count events inside an animation, kept clear of its start and, unless it ends the
    chain, of the blend into the next one."""
    end = duration - (0.05 if last_in_chain else CHAIN_MIX + 0.05)
    start = min(0.1, end / 2)
    if count == 1:
        return [round((start + end) / 2, 3)]
    return [round(start + (end - start) * k / (count - 1), 3) for k in range(count)]


def chain_animations(row):
    names = row["attackAction"].split("|")
    effects = row.get("effectList", [])
    per = defaultdict(list)
    for j, e in enumerate(effects):
        per[j * len(names) // len(effects)].append(e.get("spineEvent") or "event_%d" % (j + 1))
    out = {}
    for k, name in enumerate(names):
        kind = name.rsplit("_", 1)[0] if name != "jineng_buff" else name
        d = CHAIN_DURATION.get(kind, 0.8)
        times = spread(len(per[k]), d, k == len(names) - 1) if per[k] else []
        out[name] = (d, list(zip(per[k], times)))
    return out


def attack_animation(row):
    beats = len(row.get("effectList", [])) if row.get("needEffect") else int(row.get("attackCount", 1))
    return ATTACK_DURATION, [("Event_Attack", t) for t in spread(beats, ATTACK_DURATION, True)]


def put(animations, name, anim, file):
    if name in animations and animations[name] != anim:
        raise SystemExit("%s: two rows need different events of %s" % (file, name))
    animations[name] = anim


def figure_size(look, transformed):
    """The figure's width and height: as tall as fits under its bar."""
    bar = look["translifeOffsetY" if transformed else "lifeOffsetY"]
    h = bar - BELOW_BAR
    return [round(h * (TRANSFORMED_WIDTH if transformed else NORMAL_WIDTH)), h]


def fighter_skeletons():
    looks = {r["id"]: r for r in generated("DB_career_resouse")}
    skills = {r["skillId"]: r for r in listed("DB_skillShowEffect", "skillShowEffect")}
    attacks = {r["attackId"]: r for r in listed("DB_attackShowEffect", "attackShowEffect")}
    files = {}  # path -> (size, animations)

    def skeleton(path, size=None):
        if path not in files:
            files[path] = (size, {n: (d, list(ev)) for n, (d, ev) in COMMON.items()})
        return files[path][1]

    for look in looks.values():
        for transformed in (False, True):
            path = look["res_tjson_path" if transformed else "res_json_path"]
            if not path or path == "nil":
                continue
            anims = skeleton(path, figure_size(look, transformed and path != look["res_json_path"]))
            attack = attacks.get(str(look["transAttackId" if transformed else "attackId"]))
            if attack:
                put(anims, "gongji", attack_animation(attack), path)

    def play(look_id, slot, skill_id):
        look = looks.get(look_id)
        row = skills.get(str(skill_id))
        if not look or not row:
            return
        path = look["res_tjson_path"] if slot == 2 else look["res_json_path"]
        if not path or path == "nil":
            return
        anims = skeleton(path)
        for name, anim in chain_animations(row).items():
            put(anims, name, anim, path)

    for career in generated("DB_career"):
        for slot, sid in enumerate(str(career["skill_positon"]).split("|"), 1):
            play(career["resouse_id"], slot, sid)
    for monster in generated("DB_monster_battle"):
        for slot, entry in enumerate(str(monster["skillid"]).split("*"), 1):
            parts = entry.split("|")
            if len(parts) == 2:
                play(monster["resouse_id"], slot, parts[0])
    return files


def background_files():
    skeletons, armatures = {}, {}
    for record in listed("DB_BGConfig", "BGList"):
        for layer in record["layers"]:
            if layer["Type"] == 4:
                name = layer["ResName"]
                anims = skeletons.setdefault(layer["ResPath"], {})
                if name == "shakeAni":
                    anims["play"] = (0.6, [])
                else:
                    anims[name] = (4.0, [])
            elif layer["Type"] == 3:
                armatures[layer["ResConfig"]] = layer["ResName"]
    return skeletons, armatures


def write(path, text):
    out = os.path.join(ROOT, "res", *path.split("/"))
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)


def skeleton_doc(size, animations):
    """One animation a line."""
    lines = []
    for name, (d, events) in sorted(animations.items()):
        anim = {"duration": d}
        if events:
            anim["events"] = [{"name": n, "time": t} for n, t in events]
        lines.append("  %s: %s" % (json.dumps(name), json.dumps(anim, ensure_ascii=False)))
    return '{\n "size": %s,\n "animations": {\n%s\n }\n}\n' % (json.dumps(size), ",\n".join(lines))


def main():
    fighters = fighter_skeletons()
    for path, (size, anims) in fighters.items():
        write(path, skeleton_doc(size, anims))
    skeletons, armatures = background_files()
    for path, anims in skeletons.items():
        write(path, skeleton_doc([240, 160], anims))
    for path, name in armatures.items():
        write(path, json.dumps({"name": name, "size": [600, 200],
                                "animations": [{"name": name, "duration": 6.0, "loop": True}]}) + "\n")
    print("wrote %d fighter skeletons, %d background skeletons, %d bone animations"
          % (len(fighters), len(skeletons), len(armatures)))


if __name__ == "__main__":
    main()
