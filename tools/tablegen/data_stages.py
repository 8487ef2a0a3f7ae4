"""Generates the campaign tables (stages, chapters, star chests, drops, attempt resets, stage dialogue,
the old chapter layout) and the special-dungeon and star-mark tables."""

from data_common import cn_number, items, kind_items, write_table
from data_heroes import HERO_IDS, HERO_NAME
from data_items import FIRST_DROPS, ITEM_IDS, ITEM_NAME, material_id
from data_monsters import HARD_STAGES, NORMAL_STAGES, SPECIAL_WAVE, STAGE_WAVES, campaign

CHAPTER_LEVEL = [1, 1, 5] + [15 + 5 * k for k in range(12)]
PLACES = ["旧街区", "下水道", "警察局", "废医院", "老教堂", "码头区", "地铁站", "墓园区", "钟楼顶", "工厂区",
          "森林营", "古宅院", "实验室", "雪山口", "深渊门"]
ICONS = ["ui_fb_xgk_tx_01.png", "ui_fb_xgk_tx_03.png", "ui_fb_xgk_tx_04.png", "ui_fb_xgk_tx_05.png"]
SCENES = [120, 121, 124]

DUNGEON_KEYS = ["id", "is_hard", "bigraid_id", "smallraid_id", "expend_power", "money", "exp", "career_exp",
                "level_limit", "times", "monster_dungeon", "smallraid_name", "is_boss", "smallraid_icon",
                "drop_limit", "sweep_drop", "dungeon_scene", "darma_id"]

# Dialogue of the first thirteen rows (normal chapters 1 and 2) and of hard stage 101.
FIRST_DIALOGUE = ["1|0", "2|0", "3|4", "5|0", "7|8", "9|0", "10|0", "11|12", "13|14", "0|0", "0|0", "0|0", "0|0"]


def chapter_groups(c):
    """Dialogue groups of a later normal chapter: first stage's opening, last stage's opening and closing."""
    g = 15 + 3 * (c - 3)
    return g, g + 1, g + 2


def dungeon_rows():
    rows = []
    for rid, (hard, c, n) in enumerate(campaign(), start=1):
        last = n == (HARD_STAGES if hard else NORMAL_STAGES)[c]
        early = rid <= 13
        if early:
            darma = FIRST_DIALOGUE[rid - 1]
        elif hard:
            darma = "6|0" if (c, n) == (1, 1) else "0|0"
        elif c >= 3 and n == 1:
            darma = f"{chapter_groups(c)[0]}|0"
        elif c >= 3 and last:
            darma = "%d|%d" % chapter_groups(c)[1:]
        else:
            darma = "0|0"
        name = PLACES[c - 1] + ("深处" if last else str(n))
        rows.append([rid, hard, 100 + c, 100 * c + n,
                     6 if early or not hard else 12,
                     100 if early else 100 + 20 * c,
                     6 if early else 6 + c,
                     20 if early else 20 + 5 * c,
                     1 if early else CHAPTER_LEVEL[c - 1],
                     999 if early or not hard else 3,
                     STAGE_WAVES[(hard, c, n)], name,
                     (1 if rid == 13 else 0) if early else (1 if last else 0),
                     ICONS[(rid - 1) % 4], 5, "1001|1", SCENES[(rid - 2) % 3], darma])
    return rows


def dialogue_groups():
    """{group: number of lines}; groups 1 to 6 hold 3, 3, 6, 3, 1 and 4 lines."""
    sizes = {1: 3, 2: 3, 3: 6, 4: 3, 5: 1, 6: 4}
    sizes.update({g: 4 for g in range(7, 15)})
    later = [g for c in range(3, 16) for g in chapter_groups(c)]
    for g in later:
        sizes[g] = 2
    sizes[later[-1]] = 1
    return sizes


LINES = ["这条街道安静得让人心里发慌", "前面好像有什么东西在动", "大家小心，怪物就在附近",
         "我们必须在天亮之前找到线索", "这股气味是从下水道里传出来的", "不要分散，跟紧我的脚步",
         "看来它们已经注意到我们了", "终于击退了这群怪物", "真正的敌人还在更深的地方", "休息一下，我们马上出发",
         "这里的墙上全是奇怪的抓痕", "听，远处传来了钟声", "所有人准备战斗", "他们的首领就藏在这里面",
         "你们逃不掉的，人类", "我会守护这座城市"]


def drama_rows():
    rows = []
    for g, size in sorted(dialogue_groups().items()):
        for k in range(size):
            rid = len(rows) + 1
            narrator = (rid % 5 == 0)
            speaker = 0 if narrator else HERO_IDS[(rid * 3) % len(HERO_IDS)]
            rows.append([rid, g, speaker, 1 if (not narrator and rid % 7 == 0) else 0,
                         "0" if narrator else HERO_NAME[speaker], rid % 2, LINES[rid % len(LINES)] + "。"])
    return rows


def chapter_rows():
    rows = []
    for c in range(1, 16):
        story = (f"第{cn_number(c)}章，{PLACES[c - 1]}里出现了新的怪物，调查员们必须查明真相，"
                 f"在黑夜结束之前击败它们的首领，守护这座城市的平静。")
        rows.append([c, 100 + c, 100 + c, story, f"ui_fbtb_dzj_{c:02d}.png", CHAPTER_LEVEL[c - 1],
                     f"ui_fb_zjbt_wz_{c:02d}.png"])
    return rows


def chest_targets(hard, c):
    if c == 1:
        return [9, 18] if hard else [3, 15]
    if c == 2:
        return [12, 24]
    if c <= 4:
        return [9, 18, 30]
    if c <= 6:
        return [12, 24, 36]
    return [15, 30, 45]


def chest_diamonds(hard, c):
    if hard:
        table = {1: [20, 30], 2: [30, 30], 3: [30, 30, 30], 4: [60, 60, 60]}
        return table.get(c, [60] * 3 if c <= 9 else [70] * 3)
    table = {2: [20, 30], 3: [20, 30, 30], 4: [30, 40, 40]}
    return table.get(c, [50] * 3 if c <= 9 else [50, 60, 70])


CHEST_SOUL = {0: [108, 107, 109, 104, 105, 106, 109, 110, 123, 111, 112, 118, 127, 129],
              1: [108, 107, 108, 107, 128, 124, 125, 126, 110, 111, 112, 113, 118, 129]}


def chest_rows():
    rows = []
    for hard in (0, 1):
        for c in range(1, 16):
            targets = chest_targets(hard, c)
            for k, target in enumerate(targets, start=1):
                if not hard and c == 1:
                    reward = ("0|1001|5*1|107|1", "0|5017|1*0|1009|10")[k - 1]
                else:
                    entries = [(0, 1, chest_diamonds(hard, c)[k - 1])]
                    if k == len(targets) and not (hard and c == 1):
                        entries.append((0, CHEST_SOUL[hard][c - 2], 5))
                    reward = kind_items(*entries)
                rows.append([len(rows) + 1, hard, 100 + c, k, target, reward])
    return rows


def drop_rows():
    rows = []

    def add(hard, stage, item):
        if item not in ITEM_IDS:
            raise ValueError(f"drop of unknown item {item}")
        rows.append([len(rows) + 1, hard, stage, item, ITEM_NAME[item], 1])

    for stage, first in FIRST_DROPS:
        for k in range(4):
            add(0, stage, first + k)
    normal_rest = [(h, c, n) for h, c, n in campaign() if h == 0 and 100 * c + n > 204]
    hard_all = [s for s in campaign() if s[0] == 1]
    three_hard = 1117 - len(rows) - 3 * len(normal_rest) - 2 * len(hard_all)
    for hard, c, n in normal_rest + hard_all:
        grade = min(9, 2 + (c - 1) // 2)
        slot = (n - 1) % 6 + 1
        count = 3 if not hard or hard_all.index((hard, c, n)) < three_hard else 2
        if hard:
            add(1, 100 * c + n, HERO_IDS[(c * 7 + n) % len(HERO_IDS)])
            count -= 1
        for k in range(count):
            add(hard, 100 * c + n, material_id(grade, slot, k))
    return rows


BUY_DUNGEON = [20, 30, 40, 50, 60, 80, 100, 100, 150, 200, 200, 300, 300, 500, 500]


def old_layout_rows():
    waves = "20003|20003|0|0|0|0*20001|20003|0|0|0|0*20001|20001|20003|0|0|0"
    return [[n, 101, 100 + n, 6, 100, 6, 20, 1, 999, waves, PLACES[0] + str(n), 1 if n == 10 else 0, "123", 5,
             "1001|1"] for n in range(1, 11)]


SPECIAL_RAID_LIMIT = {101: 1, 102: 2, 103: 3, 104: 3, 105: 3}


def special_rows():
    rows = []
    for chapter, monsters in SPECIAL_WAVE.items():
        limits = [10, 20, 30, 40, 50, 60, 70] if chapter <= 103 else [15, 30, 45, 60, 75]
        for d, (mid, lim) in enumerate(zip(monsters, limits), start=1):
            if chapter <= 103 and d <= 2:
                label = ("ui_tsfb_gkwz_jd.png", "ui_tsfb_gkwz_pt.png")[d - 1]
            else:
                label = "ui_tsfb_gkwz_kn.png"
            rows.append([len(rows) + 1, chapter, (chapter - 100) * 100 + d, 6, 0, 6, 0, lim, f"0|{mid}|0|0|0|0",
                         label, 0, "ui_fb_xgk_tx_01.png", 5, SPECIAL_RAID_LIMIT[chapter]])
    return rows


WEEK_PLAN = ["103|3*101|3*104|3*105|3", "103|3*102|3*104|3*105|3"] * 3 + ["103|3*101|3*102|3*104|3*105|3"]
WEEK_NAMES = ["周一", "周二", "周三", "周四", "周五", "周六", "周日"]
SPECIAL_RES = [  # dungeon_id, description, code
    (101, "仅限调查员阵营的伙伴参战，产出装备材料", "dcy"),
    (102, "仅限怪物阵营的伙伴参战，产出装备材料", "gwz"),
    (103, "所有伙伴均可参战，产出伙伴进化材料", "jhs"),
    (104, "所有伙伴均可参战，产出伙伴经验道具", "grct"),
    (105, "所有伙伴均可参战，产出商店兑换道具", "mvxsd"),
]
SPECIAL_DROPS = {
    101: [2028, 2032, 2048], 102: [2052, 2056, 2072], 103: [2076, 2080, 2096], 104: [2100, 2104, 2120],
    105: [2124, 2128, 2144], 106: [2148, 2152, 2168], 107: [2172, 2176, 2192],
    201: [2036, 2040, 2044], 202: [2060, 2064, 2068], 203: [2084, 2088, 2092], 204: [2108, 2112, 2116],
    205: [2132, 2136, 2140], 206: [2156, 2160, 2164], 207: [2180, 2184, 2188],
    301: [1010], 302: [1010, 1011], 303: [1010, 1011], 304: [1011, 1012], 305: [1011, 1012, 1013],
    306: [1012, 1013], 307: [1013],
    401: [1001], 402: [1001, 1002], 403: [1002], 404: [1002, 1003], 405: [1003],
    501: [1030], 502: [1030, 1031], 503: [1031], 504: [1031, 1032], 505: [1032],
}

# Star-mark rows 1 to 20: stars, coins, hit points, attack, defence, speed, picture.
STAR_TRACK = [
    (6, 1000, 0, 0, 17, 0, "emo"), (6, 2000, 0, 0, 43, 0, "daodiaoren"), (8, 3000, 0, 54, 43, 0, "jiaohuan"),
    (8, 4000, 0, 86, 43, 0, "nvjisi"), (10, 5000, 113, 86, 43, 0, "yuzhe"), (10, 6000, 302, 86, 43, 0, "moshusi"),
    (12, 7000, 302, 86, 43, 4, "sishen"), (6, 9000, 302, 126, 43, 4, "nvjisi"), (6, 11000, 478, 126, 43, 4, "yuzhe"),
    (6, 13000, 478, 186, 43, 4, "jiaohuan"), (9, 15000, 478, 186, 68, 4, "emo"),
    (9, 17000, 478, 186, 93, 4, "daodiaoren"), (9, 19000, 654, 186, 93, 4, "moshusi"),
    (9, 21000, 654, 186, 93, 9, "sishen"), (6, 24000, 654, 258, 93, 9, "jiaohuan"),
    (6, 27000, 654, 258, 93, 14, "sishen"), (9, 30000, 906, 258, 93, 14, "moshusi"),
    (9, 33000, 1057, 258, 93, 14, "yuzhe"), (10, 36000, 1057, 258, 123, 14, "daodiaoren"),
    (10, 39000, 1057, 301, 123, 14, "nvjisi"),
]
# Later nodes: the attribute raised at each place of a grade, with its two pictures.
NODE_PATTERN = [(3, "emo"), (3, "daodiaoren"), (2, "jiaohuan"), (2, "nvjisi"), (1, "yuzhe"), (1, "moshusi"),
                (4, "sishen")]


def star_track_rows():
    rows = []
    stars, coins, totals = 0, 0, [0, 0, 0, 0]
    for node in range(1, 106):
        grade = (node - 1) // 7 + 1
        if node <= 20:
            stars, coins, *vals, pic = STAR_TRACK[node - 1]
            totals = list(vals)
        else:
            place = (node - 1) % 7
            attr, pic = NODE_PATTERN[place]
            stars = 6 + 2 * (place // 2) + grade // 5
            coins += 1000 * grade
            step = {1: 150 + 25 * grade, 2: 40 + 8 * grade, 3: 25 + 5 * grade, 4: 4 + grade // 2}[attr]
            totals[attr - 1] += step
        rows.append([node, grade, items((7, stars), (2, coins)), 1, 2, 3, 4, *totals,
                     f"ui_xinhen_paimian_{pic}.png"])
    return rows


def main():
    write_table("DB_dungeon", DUNGEON_KEYS, dungeon_rows())
    write_table("DB_dungeon_resouse", ["id", "normal_bigraid_id", "hard_bigraid_id", "dungeon_story", "dungeon_icon",
                                       "level_limit", "bigraid__name"], chapter_rows())
    write_table("DB_dungeon_box", ["id", "is_hard", "name", "order", "star_target", "reward"], chest_rows())
    write_table("DB_dungeon_drop", ["id", "is_hard", "raid_id", "item_id", "item_name", "amount"], drop_rows())
    write_table("DB_buy_dungeon", ["id", "dungeon_times", "dungeon_cost"],
                [[n, n, c] for n, c in enumerate(BUY_DUNGEON, start=1)])
    write_table("DB_dungeon_drama", ["id", "darma_id", "half_career", "is_change", "name", "is_left", "talk"],
                drama_rows())
    write_table("DB_dungeon_normal", [k for k in DUNGEON_KEYS if k not in ("is_hard", "dungeon_scene", "darma_id")],
                old_layout_rows())
    write_table("DB_dungeon_special", ["id", "bigraid_id", "smallraid_id", "expend_power", "money", "exp",
                                       "career_exp", "level_limit", "monster_dungeon", "smallraid_name", "is_boss",
                                       "smallraid_icon", "drop_limit", "raid_limit"], special_rows())
    write_table("DB_dungeon_special_total", ["id", "name", "raid_id"],
                [[d, WEEK_NAMES[d - 1], WEEK_PLAN[d - 1]] for d in range(1, 8)])
    write_table("DB_dungeon_specoal_res", ["id", "dungeon_id", "description", "dungeon_icon", "dungeon_word"],
                [[k, did, desc, f"ui_tsfb_icon_{code}.png", f"ui_tsfb_wzbt_{code}.png"]
                 for k, (did, desc, code) in enumerate(SPECIAL_RES, start=1)])
    drops = []
    for stage, ids in SPECIAL_DROPS.items():
        for k, item in enumerate(ids):
            drops.append([len(drops) + 1, stage, item, ITEM_NAME[item], min(20, 2 * (stage % 100) + k)])
    write_table("DB_dungeon_drop_special", ["id", "raid_id", "item_id", "item_name", "amount_min"], drops)
    write_table("DB_star_track", ["id", "level", "cost", "attr_type1", "attr_type2", "attr_type3", "attr_type4",
                                  "attr_value1", "attr_value2", "attr_value3", "attr_value4", "res"],
                star_track_rows())


if __name__ == "__main__":
    main()
