#!/usr/bin/env python3
"""Writes the frame, home, battle-presentation and story tables into res/Scripts/data/.

Rows whose values carry rules are written from those rules; names, texts and art paths are
placeholder content. The show-effect tables cover every skill of DB_skill and every attack id of
DB_career_resouse when those files are present (run again after they change).

Usage: tools/tablegen/frame_tables.py [output dir]   (default: res/Scripts/data of this repository)
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "res", "Scripts", "data")

CAREERS = [c for c in range(101, 135) if c not in (115, 119, 120)]  # the 31 heroes


def write_generated(name, keys, rows):
    """{"keys": [...], "rows": [[...], ...]}, one row per line."""
    for r in rows:
        assert len(r) == len(keys), (name, r)
    lines = ['{"keys":' + json.dumps(keys, ensure_ascii=False) + ",", '"rows":[']
    lines += [json.dumps(r, ensure_ascii=False, separators=(",", ":")) + ("," if i + 1 < len(rows) else "")
              for i, r in enumerate(rows)]
    lines.append("]}")
    with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def write_lists(name, lists):
    """An object of named lists of records."""
    with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(lists, f, ensure_ascii=False, indent=1)
        f.write("\n")


def read_table(name):
    path = os.path.join(OUT, name + ".json")
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as f:
        t = json.load(f)
    return [dict(zip(t["keys"], r)) for r in t["rows"]]


# ---------------------------------------------------------------------------------------------
# Frame and home tables

def head_rows():
    first = [101, 102, 103, 104, 105, 106, 107, 109, 110, 112, 113, 114, 116, 117, 121, 122]
    rows = []
    hid = 101
    for c in first:  # normal portraits at four stars (107 needs only the hero)
        rows.append([hid, c, 0 if c == 107 else 4, 0]); hid += 1
    for c in first:  # transformed portraits at five stars
        rows.append([hid, c, 5, 1]); hid += 1
    rows.append([133, 108, 0, 0])
    rows.append([134, 108, 5, 1])
    hid = 135
    for c in [111, 118, 123, 124, 125, 126, 127]:
        rows.append([hid, c, 4, 0]); rows.append([hid + 1, c, 5, 1]); hid += 2
    assert [r[0] for r in rows] == list(range(101, 149))
    return ["id", "career_id", "star", "is_change"], rows


UNLOCK = [
    (1, "角色", 0, 0, 0, "ui_xgnkq_wz_js.png"),
    (2, "装备", 0, 0, 0, "ui_xgnkq_wz_zb.png"),
    (3, "普通副本", 0, 0, 0, "nil"),
    (4, "充值", 0, 0, 0, "nil"),
    (5, "签到", 0, 0, 0, "nil"),
    (6, "VIP", 0, 0, 0, "nil"),
    (7, "活动", 0, 0, 0, "nil"),
    (8, "背包", 0, 0, 0, "nil"),
    (9, "图鉴", 0, 0, 0, "nil"),
    (10, "好友", 0, 0, 0, "nil"),
    (11, "召唤", 3, 1, 40, "ui_xgnkq_wz_zh.png"),
    (12, "任务", 6, 1, 170, "ui_xgnkq_wz_zxrw.png"),
    (13, "精英副本", 8, 1, 200, "ui_xgnkq_wz_jyfb.png"),
    (14, "试练副本", 10, 1, 210, "ui_xgnkq_wz_sl.png"),
    (15, "竞技场", 11, 1, 230, "ui_xgnkq_wz_jjc.png"),
    (16, "星痕", 18, 1, 0, "ui_xgnkq_wz_xh.png"),
    (17, "拘留所", 30, 1, 0, "ui_xgnkq_wz_vnjd.png"),
    (18, "排行榜", 15, 0, 0, "nil"),
    (19, "助威", 20, 1, 0, "ui_xgnkq_wz_zw.png"),
    (20, "组织", 25, 1, 0, "ui_xgnkq_wz_zz.png"),
    (21, "技能升级", 4, 1, 80, "ui_xgnkq_wz_jnsj.png"),
    (22, "装备强化", 7, 1, 180, "ui_xgnkq_wz_zbqh.png"),
    (23, "日常任务", 12, 1, 240, "ui_xgnkq_wz_rcrw.png"),
    (24, "装备进阶", 14, 1, 250, "ui_xgnkq_wz_zbjj.png"),
    (25, "角色进化", 10, 0, 0, "nil"),
    (26, "扫荡", 14, 0, 0, "nil"),
    (27, "购买钞票", 7, 0, 0, "nil"),
    (28, "购买体力", 14, 0, 0, "nil"),
]


def unlock_rows():
    keys = ["id", "func_id", "name", "lvl_limit", "section_limit", "other_limit_2", "title_img", "is_need_pop",
            "guide_id_start"]
    rows = [[i, i, name, lvl, 0, 0, img, pop, start] for (i, name, lvl, pop, start, img) in UNLOCK]
    return keys, rows


# Tutorial steps. Each step is shown by the screen whose hook acts on it, at that screen's layer id
# and class; a hook that jumps or hands a step over leads to a step of a screen that is open then.
SCREENS = {
    "home": (200, "homeLayer"), "menu": (206, "mainMenu"), "top": (3000, "topMenu"),
    "win": (3503, "winLayer"), "reward": (3698, "confirmItemDialog"), "map": (1010, "dungeonLayer"),
    "stage": (1011, "dungeonSecondaryLayer"), "team": (1052, "teamConfigLayer"),
    "team0": (0, "layer"),  # team configuration guides itself after a delay, not by its layer id
    "hero": (1001, "fellowLayer"), "equip": (1003, "equipLayer"), "atlas": (1004, "fellowAtlasLayer"),
    "friend": (1005, "friendLayer"), "hub": (1012, "SDungenEntryLayer"), "special": (1013, "SDungenSelectLayer"),
    "specialStage": (1014, "SDungenDifficultyLayer"), "sweep": (1015, "sweepResultLayer"),
    "arena": (1020, "arenaLayer"), "summon": (1030, "summonLayer"), "task": (1053, "taskLayer"),
    "gainPath": (3603, "itemGainPathLayer"), "profile": (3605, "characterInfoLayer"),
    "exchange": (3606, "jewelExchangeLayer"),
}

# (step, screen, widget tag, jump, resume point recorded). Widget 0 is a step that only talks.
GUIDE_STEPS = [
    # The opening: the first battle, the chapter chest and the first team.
    (1, "home", 0, 0, 0), (2, "home", 0, 0, 0), (3, "home", 100, 0, 0), (4, "map", 401, 0, 0),
    (5, "stage", 501, 0, 0), (6, "stage", 104, 7, 0), (7, "win", 101, 12, 10),
    (10, "home", 100, 0, 0), (11, "top", 800, 12, 0), (12, "home", 0, 0, 0), (13, "stage", 100, 0, 0),
    (14, "reward", 100, 15, 20), (15, "home", 0, 0, 0), (16, "top", 801, 20, 0),
    (20, "menu", 507, 21, 0), (21, "team0", 20001, 0, 0), (22, "team", 205, 30, 30),
    (24, "win", 101, 30, 0), (28, "win", 101, 30, 0),
    (30, "home", 100, 0, 0), (31, "map", 401, 0, 0), (32, "stage", 104, 37, 0), (37, "win", 101, 0, 0),
    # Summons (function 11), then the new hero joins the team.
    (40, "home", 0, 0, 40), (41, "home", 103, 0, 0), (42, "summon", 101, 0, 0), (43, "summon", 301, 0, 0),
    (44, "top", 801, 50, 0), (50, "menu", 507, 0, 0), (51, "team", 20001, 0, 0), (52, "team", 205, 57, 0),
    (56, "win", 101, 0, 0), (57, "home", 0, 0, 60),
    # Levelling a hero with experience items.
    (60, "home", 0, 0, 0), (61, "menu", 501, 0, 0), (62, "hero", 35, 0, 0), (63, "hero", 75, 0, 0),
    (64, "top", 801, 80, 0), (66, "win", 101, 80, 0),
    # Skill level-up (function 21): the first skill, then a transformation in battle, then the second skill.
    (80, "menu", 501, 0, 80), (81, "hero", 34, 0, 0), (82, "hero", 74, 0, 0), (83, "hero", 74, 0, 0),
    (84, "top", 801, 90, 0),
    (90, "home", 100, 0, 0), (91, "map", 401, 0, 0), (92, "stage", 104, 93, 0), (93, "win", 101, 94, 0),
    (94, "top", 801, 100, 0),
    (100, "menu", 501, 0, 100), (101, "hero", 34, 0, 0), (102, "hero", 74, 0, 0), (103, "hero", 74, 0, 0),
    (104, "top", 801, 110, 0),
    (110, "home", 100, 0, 0), (111, "map", 401, 0, 0), (112, "stage", 104, 113, 0), (113, "win", 101, 120, 0),
    (120, "home", 100, 0, 0), (121, "friend", 202, 0, 0), (122, "stage", 100, 0, 0), (123, "reward", 100, 124, 0),
    (124, "home", 0, 0, 0), (125, "top", 801, 150, 0),
    (140, "menu", 504, 0, 0), (141, "atlas", 10001, 0, 0),
    (150, "home", 100, 0, 0), (151, "map", 402, 0, 0), (152, "stage", 501, 0, 0),
    # Tasks (function 12).
    (170, "menu", 400, 0, 170), (171, "task", 1001, 0, 0), (172, "task", 1001, 0, 0), (173, "task", 1002, 0, 0),
    # Equipment enhancement (function 22) with a banknote exchange, then a task claim.
    (180, "menu", 502, 0, 180), (181, "equip", 40, 0, 0), (182, "top", 200, 0, 0), (183, "exchange", 100, 0, 0),
    (184, "exchange", 101, 0, 0), (185, "equip", 43, 0, 0), (186, "top", 801, 187, 0), (187, "home", 0, 0, 0),
    (188, "menu", 400, 0, 0), (189, "task", 1001, 0, 0), (190, "top", 801, 191, 0), (191, "home", 0, 0, 0),
    # Hard stages (function 13).
    (200, "home", 100, 0, 200), (201, "map", 101, 0, 0), (202, "map", 401, 0, 0), (203, "stage", 501, 0, 0),
    (204, "stage", 451, 0, 0), (205, "stage", 451, 0, 0), (206, "stage", 104, 207, 0), (207, "win", 101, 208, 0),
    (208, "home", 0, 0, 0),
    # Special dungeons (function 14), then hero evolution.
    (210, "home", 102, 0, 210), (211, "hub", 0, 0, 0), (212, "hub", 101, 0, 0), (213, "special", 0, 0, 0),
    (214, "specialStage", 104, 0, 0), (215, "team", 20001, 0, 0), (216, "team", 20001, 0, 0),
    (217, "team", 20001, 0, 0), (218, "team", 20001, 0, 0), (219, "team", 202, 220, 0), (220, "win", 101, 221, 0),
    (221, "top", 801, 222, 0), (222, "menu", 501, 0, 0), (223, "hero", 32, 0, 0), (224, "hero", 72, 0, 0),
    (225, "top", 801, 226, 0), (226, "home", 0, 0, 0),
    # The arena (function 15).
    (230, "home", 102, 0, 230), (231, "hub", 100, 0, 0), (232, "arena", 108, 0, 0), (233, "win", 101, 235, 0),
    (234, "arena", 0, 0, 0), (235, "arena", 300, 0, 0), (236, "arena", 304, 0, 0), (237, "arena", 100, 0, 0),
    # Daily tasks (function 23).
    (240, "menu", 400, 0, 240), (241, "task", 11, 0, 0), (242, "task", 1001, 0, 0), (243, "task", 0, 0, 0),
    # Equipment evolution (function 24): a material's gain path, a strength exchange and a sweep.
    (250, "menu", 502, 0, 250), (251, "equip", 41, 0, 0), (252, "equip", 560, 0, 0), (253, "gainPath", 1001, 0, 0),
    (254, "stage", 0, 0, 0), (255, "top", 202, 0, 0), (256, "exchange", 100, 0, 0), (257, "stage", 103, 0, 0),
    (258, "sweep", 1, 0, 0), (259, "top", 800, 260, 0), (260, "equip", 502, 0, 0), (261, "top", 801, 262, 0),
    (262, "home", 0, 0, 0),
    # The first openings of the profile card, the hero screen and the equipment screen.
    (300, "profile", 1, 0, 0), (301, "profile", 2, 0, 0), (310, "hero", 31, 0, 0), (320, "equip", 40, 0, 0),
    (321, "equip", 41, 0, 0),
]
GUIDE_STARTS = [40, 80, 170, 180, 200, 210, 230, 240, 250]  # guide_id_start of the unlock table

TALK = ["欢迎来到这座城市，跟着我熟悉一下吧。", "点击这里，开始你的第一场战斗。", "做得好！继续前进。",
        "这里可以查看你的伙伴。", "把新伙伴放进队伍里吧。", "领取你的奖励。", "新的功能已经开启，快去看看。"]


def guide_rows():
    # widget_reset_pos stays 0: every screen here lays its widgets out on the visible area, none on a
    # 960 x 640 layout measured off-centre.
    keys = ["id", "step_id", "for_record", "guider_text", "guider_posx", "guider_posy", "guider_dir", "arrow_dir",
            "guider_show", "arrow_show", "widget_tag", "bg_tag", "bg_class", "widget_reset_pos",
            "guider_career_id", "guide_jump"]
    ids = [s[0] for s in GUIDE_STEPS]
    assert len(ids) == 141 and ids == sorted(ids) and len(set(ids)) == 141, len(ids)
    rows = []
    for step, screen, widget, jump, record in GUIDE_STEPS:
        assert jump == 0 or jump in ids, step
        assert record == 0 or record in ids, step
        bg_tag, bg_class = SCREENS[screen]
        talk = widget == 0
        first = step - 1 not in ids  # the first step of a sequence introduces it
        show = 1 if talk or first else 0
        text = TALK[step % len(TALK)] if show else "指引：点击目标 %d" % widget
        speaker = 108 if (step // 10) % 2 else 123
        pos = (300, 400) if step == 1 else (-5000, -5000)
        rows.append([step, step, record, text, pos[0], pos[1], 1, 1, show, 0 if talk else 1, widget, bg_tag,
                     bg_class, 0, speaker, jump])
    for start in GUIDE_STARTS:
        assert start in ids, start
    return keys, rows


def res_info():
    common = ["Image/Common/OutputCommon_01.plist", "Image/Fight/FightMenuUI/zdui.plist",
              "Image/Login/OutputDengluUI.plist", "Image/Login/OutputgonggaoUI.plist",
              "Image/Icon/Icon/OutputIconHead_01.plist", "Image/Game/MailBox/OutputYouxiangUI.plist"]
    groups = [("Common", ["OutputCommon_01", "OutputCommon_02", "OutputPopup_01"]),
              ("Game/Bag", ["OutputBeibaoUI"]), ("Game/Fellow", ["OutputJueseUI_01", "OutputJueseUI_02", "OutputJinhuaUI"]),
              ("Game/Equip", ["OutputZhuangbeiUI_01", "OutputZhuangbeiUI_02"]),
              ("Icon/Icon", ["OutputIconHead_01", "OutputIconHead_02", "OutputIconItem_01", "OutputIconItem_02",
                             "OutputIconEquip_01", "OutputIconSkill_01", "Icon_tx_01"]),
              ("Fight/FightMenuUI", ["zdui", "zdks", "dhdt_bx", "dhdtccg"]),
              ("Fight/Result", ["OutputShengliUI", "OutputShibaiUI"]), ("Game/Task", ["OutputRenwuUI"]),
              ("Game/Player", ["OutputGerenUI"]), ("Game/MailBox", ["OutputYouxiangUI"]),
              ("Game/Tips", ["OutputTanchuangUI", "OutputShengjiUI"]),
              ("Game/Activity", ["OutputHuodongUI_01", "OutputHuodongUI_02", "OutputQiandaoUI", "OutputChongzhiUI"]),
              ("Game/Shop", ["OutputShangdianUI_01", "OutputShangdianUI_02"]), ("Game/Arena", ["OutputJingjichangUI_01", "OutputJingjichangUI_02"]),
              ("Game/Dungeon", ["OutputFubenUI_01", "OutputFubenUI_02", "OutputFubenUI_03", "OutputZhangjieUI"]),
              ("Game/Special", ["OutputShilianUI"]), ("Game/Atlas", ["OutputTujianUI"]),
              ("Game/Guide", ["OutputZhiyinUI"]), ("Game/Detention", ["OutputJuliusuoUI_01", "OutputJuliusuoUI_02"]),
              ("Game/Friend", ["OutputHaoyouUI"]), ("Game/StarMark", ["OutputXinghenUI"]),
              ("Game/Rank", ["OutputPaihangUI"]), ("Game/Family", ["OutputZuzhiUI_01", "OutputZuzhiUI_02"]),
              ("Game/Chat", ["OutputLiaotianUI"]), ("Game/Home", ["OutputZhujiemianUI_01", "OutputZhujiemianUI_02"]),
              ("Game/MainMenu", ["OutputCaidanUI"]), ("Game/Summon", ["OutputZhaohuanUI_01", "OutputZhaohuanUI_02"]),
              ("Game/Team", ["OutputBuzhenUI"]), ("Game/Drama", ["OutputJuqingUI"]), ("Game/Unlock", ["OutputKaiqiUI"]),
              ("Game/Vip", ["OutputVipUI"]), ("Game/Fund", ["OutputJijinUI"]),
              ("Game/Cheer", ["OutputZhuweiUI"]), ("Game/Fate", ["OutputYuanfenUI"]),
              ("Game/Setting", ["OutputShezhiUI"]), ("Game/Exchange", ["OutputDuihuanUI"])]
    main = ["Image/%s/%s.plist" % (d, n) for d, ns in groups for n in ns]
    assert len(main) == 64 and len(set(main)) == 64, len(main)
    drama_dirs = ("Common", "Icon/Icon", "Fight/FightMenuUI", "Fight/Result", "Game/Guide", "Game/Home",
                  "Game/MainMenu", "Game/Drama", "Game/Tips", "Game/Team", "Game/Fellow", "Game/Dungeon",
                  "Game/Summon", "Game/Equip")
    drama = [p for p in main if any(p.startswith("Image/%s/" % d) for d in drama_dirs)][:34]
    assert len(drama) == 34, len(drama)
    fight = ["Image/Fight/FightMenuUI/dhdt_bx.plist", "Image/Fight/FightMenuUI/zdui.plist",
             "Image/Fight/FightMenuUI/zdks.plist", "Image/Fight/FightMenuUI/dhdtccg.plist",
             "Image/Icon/Icon/Icon_tx_01.plist"]
    return {"ResInfo": [{"Id": "1", "Des": "CommonScene", "ResPath": common},
                        {"Id": "2", "Des": "MainScene", "ResPath": main},
                        {"Id": "3", "Des": "FightScene", "ResPath": fight},
                        {"Id": "4", "Des": "DramaScene", "ResPath": drama}]}


def main_menu():
    def btn(i, name):
        return {"Id": i, "ImgPath": "ui_zjm_btn_%s.png" % name, "ImgPathPressed": "ui_zjm_btn_%s_an.png" % name}

    head = [
        dict(btn(100, "touxiang"), PosX=70, PosY=60, ZOrder=10,
             label={"class": 2, "Id": 1000, "PosX": 30, "PosY": -38, "FontSize": 0,
                    "AtlasFont": "fonts/normal_number_w15_h20.png", "AtlasW": 15, "AtlasH": 20}),
        dict(btn(101, "vip"), PosX=150, PosY=40, ZOrder=-10,
             label={"class": 2, "Id": 1010, "PosX": 20, "PosY": 0, "FontSize": 0,
                    "AtlasFont": "fonts/vip_number_w31_h39.png", "AtlasW": 31, "AtlasH": 39}),
        dict(btn(102, "mingzi"), PosX=200, PosY=80, ZOrder=-9,
             label={"class": 1, "Id": 1020, "PosX": 0, "PosY": 0, "FontSize": 25, "AtlasFont": "0", "AtlasW": 0,
                    "AtlasH": 0}),
    ]
    role = []
    for n, (i, name) in enumerate([(200, "chaopiao"), (201, "zuanshi"), (202, "tili")]):
        role.append({"Id": i, "ImgPath": "ui_zjm_di_huobi.png", "PosX": 420 + 190 * n, "PosY": 30,
                     # Icon 301 and label 300 inside each plate; the "+" button carries the plate's tag.
                     "icon": {"Id": 301, "ImgPath": "ui_zjm_icon_%s.png" % name, "PosX": -70, "PosY": 0},
                     "label": {"class": 3, "Id": 300, "AtlasFont": "fonts/res_num_bmfont.fnt", "AtlasW": 0, "AtlasH": 0,
                               "Scale": 1.1, "PosX": 0, "PosY": 0},
                     "btn": {"Id": i, "ImgPath": "ui_zjm_btn_jia.png", "ImgPathPressed": "ui_zjm_btn_jia_an.png",
                             "PosX": 70, "PosY": 0}})
    top = [dict(btn(i, name), PosX=320 + 90 * n, PosY=130)
           for n, (i, name) in enumerate([(300, "chongzhi"), (301, "qiandao"), (302, "youjian"), (303, "shouchong")])]
    table = [(400, "renwu", None, 1, 1, 10, -50, -50), (401, "shangdian", 400, 0, -1, 10, 0, 0),
             (500, "zhankai", None, 1, 0, 20, -50, 50), (501, "juese", 500, -1, 0, 20, 0, 10),
             (502, "zhuangbei", 500, -2, 0, 20, 0, 3), (503, "beibao", 500, -3, 0, 20, 0, 0),
             (504, "tujian", 500, -4, 0, 20, 0, -7), (505, "haoyou", 500, -5, 0, 20, 0, 0),
             (506, "xinghen", 500, -6, 0, 22, 0, -4), (507, "buzhen", 500, 0, 1, 22, 0, 0)]
    lst = []
    for i, name, base, dx, dy, off, px, py in table:
        rec = dict(btn(i, name), PosX=px, PosY=py, directionX=dx, directionY=dy, offset=off)
        if base is not None:
            rec["baseTag"] = base
        lst.append(rec)
    return {"HeadMenu": head, "RoleDataMenu": role, "TopFunctionMenu": top, "MainMenuList": lst}


def main_scene_npc():
    table = [(1, 101, 1, "huodong", 380, 300), (2, 102, 1, "shilian", 820, 320), (3, 100, 0, "fuben", 1250, 360),
             (4, 103, 1, "zhaohuan", 1650, 300), (5, 105, 0, "paihang", 2050, 380), (6, 106, 0, "zuzhi", 2400, 340)]
    names = {1: ("活动使者", "活动"), 2: ("试炼官", "试炼"), 3: ("警局", "副本"), 4: ("召唤师", "召唤"), 5: ("荣誉墙", "排行"),
             6: ("组织大厅", "组织")}
    out = []
    for i, tag, role, name, x, y in table:
        rec = {"Id": i, "Tag": tag, "IsRoleNpc": role,
               "ImgPath": "Image/Game/Home/npc_%s.png" % name if not role else "0",
               "NormalPath": "Image/Game/Home/npc_%s_touch.png" % name,
               "ImgPathPressed": "Image/Game/Home/npc_%s_press.png" % name, "PosX": x, "PosY": y}
        if role:
            rec["NPC_Ani"] = {"json": "Ani/Home/npc_%s.json" % name, "atlas": "Ani/Home/npc_%s.atlas" % name,
                              "normalAniName": "normal", "tag": tag, "PosX": 0, "PosY": -20}
            rec.update(BubbleImg="Image/Game/Home/bubble.png", BubblePosX=60, BubblePosY=180, BubbleTag=tag * 10 + 1,
                       BubbleFlip=0, BubbleScale=1)
        rec.update(TitleImg="Image/Game/Home/title_%s.png" % name, TitlePosX=0, TitlePosY=160, Name=names[i][0],
                   TitleText=names[i][1], Lines=["今天也要加油哦。", "有什么需要帮忙的吗？"] if role else [])
        out.append(rec)
    return {"NPCInfo": out}


def home_config():
    return {"homeConfig": [{"Id": i, "BgPath": "Image/Game/Home/home_bg_%02d.jpg" % i, "Name": "主城%d" % i}
                           for i in (1, 2, 3)]}


# ---------------------------------------------------------------------------------------------
# Battle presentation tables

BUFFS = [
    (1001, "攻击下降", 2, 1, 2, 150000, 13500), (1002, "防御下降", 2, 1, 3, 160000, 13300),
    (1003, "速度下降", 2, 1, 4, 17000, 1157), (1004, "命中下降", 2, 1, 5, 36000, 2600),
    (1005, "暴击下降", 2, 1, 7, 38000, 2560), (1006, "攻击提升", 1, 0, 2, 190000, 13000),
    (1007, "防御提升", 1, 0, 3, 200000, 12800), (1008, "速度提升", 1, 0, 4, 21000, 1270),
    (1009, "命中提升", 1, 0, 5, 44000, 2520), (1010, "闪避提升", 1, 0, 6, 46000, 2500),
    (1011, "暴击提升", 1, 0, 7, 48000, 2460), (1012, "攻击下降", 4, 1, 2, 80000, 5120),
    (1013, "防御下降", 4, 1, 3, 8400, 5080), (1014, "速度下降", 4, 1, 4, 8800, 504),
    (1015, "命中下降", 4, 1, 5, 18400, 1000), (1016, "暴击下降", 4, 1, 7, 19200, 984),
    (1017, "攻击提升", 3, 0, 2, 100000, 4880), (1018, "防御提升", 3, 0, 3, 104000, 4840),
    (1019, "速度提升", 3, 0, 4, 10800, 480), (1020, "命中提升", 3, 0, 5, 22400, 944),
    (1021, "闪避提升", 3, 0, 6, 23200, 936), (1022, "暴击提升", 3, 0, 7, 24000, 928),
    (1023, "暴击提升", 1, 0, 7, 35000, 2662),
]


def buff_rows():
    keys = ["id", "name", "buff_type", "is_debuff", "timing", "effect_attr1", "attr1_init", "attr1_grow",
            "effect_attr2", "attr2_init", "attr2_grow", "survival_time", "can_cleansing", "buff_specaleffect"]
    rows = [[i, n, bt, dbf, 2, a, init, grow, 0, 0, 0, 2, 1, 1000] for (i, n, bt, dbf, a, init, grow) in BUFFS]
    return keys, rows


ANIMATION_IDS = range(1000, 1221)


def animation_rows():
    keys = ["id", "type", "name", "config", "resPath"]
    rows = []
    for i in ANIMATION_IDS:
        if i == 1000:
            rows.append([i, "0", "transform1", "Ani/transform/transform1_config.plist",
                         ["Ani/transform/transform1.plist", "Ani/transform/transform2.plist",
                          "Ani/transform/transform3.plist"]])
        elif i == 1001:
            rows.append([i, "0", "effect1001", "Ani/effect/effect1001_config.plist",
                         ["Ani/effect/effect1001/effect1001_%02d.png" % k for k in range(1, 27)]])
        else:
            rows.append([i, "0", "effect%d" % i, "Ani/effect/effect%d_config.plist" % i,
                         ["Ani/effect/effect%d.plist" % i]])
    return keys, rows


def bg_config():
    def layer(t, index, path="0", config="0", name="0", is_bg=0, parent=0, x=0, y=0, z=0, sx=1, sy=1):
        return {"Type": t, "IsBg": is_bg, "Index": index, "ParentTag": parent, "PosX": x, "PosY": y, "Zorder": z,
                "ScaleX": sx, "ScaleY": sy, "ResPath": path, "ResConfig": config, "ResName": name, "AniId": 0,
                "NeedLoadRes": "0"}

    s1 = "Image/Fight/FightBg/scene1/"
    l120 = [layer(0, 0, s1 + "sence_01.jpg", is_bg=1, z=0)]
    for k, (index, z) in enumerate([(1, 20), (2, 20), (3, 21), (4, 21), (10, 22), (11, 22), (12, 22)]):
        l120.append(layer(0, index, s1 + "sence_01_%02d.png" % index, x=-400 + 130 * k, y=-200, z=z))
    l120.append(layer(4, 5, s1 + "PoliceCar.json", s1 + "PoliceCar.atlas", "normal", x=-600, y=-150, z=18))
    l120.append(layer(4, 7, s1 + "WellLid.json", s1 + "WellLid.atlas", "shakeAni", x=-120, y=-240, z=21))
    l120.append(layer(4, 8, s1 + "RoadBlock.json", s1 + "RoadBlock.atlas", "shakeAni", x=220, y=-230, z=22))
    l120.append(layer(4, 9, s1 + "RoadBlock.json", s1 + "RoadBlock.atlas", "shakeAni", x=420, y=-210, z=22))
    records = [{"Id": 120, "Name": "街道", "bgMusic": {"Path": "Audio/battle001.mp3"}, "layers": l120}]

    def plain(i, name, music, extra):
        d = "Image/Fight/FightBg/scene%d/" % (i - 119)
        layers = [layer(0, 0, d + "sence_%02d.jpg" % (i - 119), is_bg=1, z=0)] + extra(d)
        return {"Id": i, "Name": name, "bgMusic": {"Path": music}, "layers": layers}

    records.append(plain(121, "码头", "Audio/battle002.mp3",
                         lambda d: [layer(0, 1, d + "fog.png", y=-100, z=20), layer(1, 2, d + "rain.plist", y=300, z=30),
                                    layer(2, 3, z=5)]))
    records.append(plain(122, "地铁", "Audio/battle002.mp3",
                         lambda d: [layer(0, 1, d + "light.png", y=200, z=20),
                                    layer(3, 2, d + "train.ExportJson", d + "train.ExportJson", "train", x=0, y=-50, z=10)]))
    records.append(plain(123, "序章", "Audio/battle003.mp3",
                         lambda d: [layer(0, 1, d + "mist.png", y=0, z=20),
                                    # A lamp post standing on the street, beside the mist rather than in it.
                                    layer(0, 2, d + "lamp.png", x=-470, y=-40, z=21)]))
    records.append(plain(124, "废墟", "Audio/battle001.mp3",
                         lambda d: [layer(0, 1, d + "smoke.png", y=-80, z=20),
                                    layer(4, 2, d + "fire.json", d + "fire.atlas", "normal", x=300, y=-120, z=18)]))
    records.append(plain(125, "医院", "Audio/battle003.mp3", lambda d: [layer(0, 1, d + "window.png", y=120, z=20)]))
    return {"BGList": records}


def read_skills():
    """(id, type, hits) of every skill: DB_skill when present, else the heroes' skills and two monster skills."""
    rows = read_table("DB_skill")
    if rows:
        return [(r["id"], r["type"], len(str(r["sub_percent"]).split("|"))) for r in rows]
    out = []
    for c in CAREERS:
        base = 10000 + 10 * (c - 101)
        out += [(base + 1, 1, 3), (base + 2, 2, 2 if c == 101 else 3), (base + 3, 3, 1)]
    return out + [(20001, 1, 1), (20041, 1, 1)]


ATTACK_SOUNDS = ["axe_hit_02.mp3", "hit_sword_e.mp3"]
END_ACTIONS = ["Event_BeHitOn", "Event_Attack", "Event_BeHitFly", "Event_BeHitDown", "Event_HitFlyAndDown"]
SKILL_ANIS = list(range(1040, 1072)) + list(range(1073, 1087)) + list(range(1088, 1100))


def effect(ani, host, n, is_attack=True, end="Event_BeHitOn", shake=False, sound="skill_hit_01.mp3"):
    return {"aniId": ani, "effectHost": host, "effectTag": 10 + n, "posX": 0 if host == 2 else 80,
            "posY": 60, "scaleX": 1, "scaleY": 1, "isAttack": is_attack, "endAction": end, "needSceneShake": shake,
            "attackSound": sound, "index": str(n), "spineEvent": "event_%d" % n}


def attack_show_effect(skills):
    ids = {i for i, t, _ in skills if t in (1, 2)}
    looks = read_table("DB_career_resouse") or []
    for r in looks:
        ids.update([r["attackId"], r["transAttackId"]])
    out = []
    for i in sorted(ids):
        transformed = i % 10 == 2
        rec = {"attackId": str(i), "needEffect": transformed, "attackCount": 1, "offsetX": 130 if transformed else 100,
               "attackRange": 1, "sound_attack": ATTACK_SOUNDS[(i // 10) % 2], "attackAction": "gongji",
               "attackPos": 1, "attackType": 1, "beAttackCount": 1, "hurtCoe": "1", "offsetY": 0}
        if transformed:
            # The first heroes' transformed attacks play 1026 and 1057; later ones also the two
            # animations that slide to the left.
            ani = [1026, 1057][(i // 10) % 2] if i <= 10032 else [1026, 1057, 1072, 1087][(i // 10) % 4]
            rec["effectList"] = [effect(ani, 1, 1, sound="0")]
        out.append(rec)
    return {"attackShowEffect": out}


def skill_show_effect(skills):
    out = []
    for k, (i, kind, hits) in enumerate(sorted(skills)):
        if kind == 3:  # buff skill: one beat on the caster's side
            actions = ["jineng_buff"]
            beats = [effect(SKILL_ANIS[k % len(SKILL_ANIS)], 1, 1, end="Event_Cure", sound="skill_buff.mp3")]
            pos, rng = 3, 2
        else:
            actions = (["xiaojineng_01", "xiaojineng_02", "xiaojineng_03"] if kind == 1
                       else ["dajineng_01", "dajineng_02"])
            beats = []
            for n in range(1, hits + 1):
                last = n == hits
                ani = 0 if (n == 2 and hits == 3 and i % 20 == 11) else SKILL_ANIS[(k + n) % len(SKILL_ANIS)]
                beats.append(effect(ani, 2 if n > 1 else 1, n, end=END_ACTIONS[(k + n) % len(END_ACTIONS)] if not last
                                    else "Event_BeHitDown", shake=last and hits > 1))
            pos, rng = (1, 1) if kind == 1 else (2, 2)
        out.append({"skillId": str(i), "attackAction": "|".join(actions), "needEffect": True,
                    "attackCount": len(beats), "beAttackCount": hits if kind != 3 else 1, "isHitDown": kind != 3,
                    "attackPos": pos, "offsetX": 100, "attackRange": rng, "effectList": beats, "attackType": kind,
                    "hurtCoe": "0.5|0.5|1.5" if hits == 3 else "|".join(["1"] * hits), "offsetY": 0,
                    "skillNamePath": "skillname_%d.png" % i})
    first = out[0]
    assert first["skillId"] == "10001" and first["attackCount"] == 3 and first["effectList"][2]["needSceneShake"]
    return {"skillShowEffect": out}


def action_list():
    kinds = ["knife", "axe", "gun", "claw", "staff", "fist"]
    return {"ActionList": [{"Id": n + 1, "Name": k, "ExportJson": "Ani/Action/%s.ExportJson" % k,
                            "Armature": k} for n, k in enumerate(kinds)]}


# ---------------------------------------------------------------------------------------------
# Story tables

def act(t, time=0.0, x=0, y=0, scale=1, opacity=255, index=1):
    return {"actionType": t, "nTime": time, "nMovePosX": x, "nMovePosY": y, "nScale": scale, "nOpacity": opacity,
            "index": index}


def step_time(step, record_one):
    if record_one and len(step) == 1 and step[0]["actionType"] == 1:
        return 21.25
    return max(a["nTime"] if a["actionType"] in (1, 2, 3, 5) else 0 for a in step)


def drama():
    f = 1 / 24
    pictures = [
        {"Id": 1, "BgResPath": "Image/Game/Drama/ui_piantou_beijing01.jpg", "nType": 0, "nPosX": 0, "nPosY": 0,
         "nScale": 1, "nOpacity": 255,
         "ActionList": [[act(4)], [act(3, 0.25)], [act(1, 21.25, 0, -1000)], [act(3, 547 * f)],
                        [act(5, 1.875, opacity=0)]]},
        {"Id": 2, "BgResPath": "Image/Game/Drama/ui_piantou_beijing02.png", "nType": 1, "nPosX": 0, "nPosY": 0,
         "nScale": 1.2, "nOpacity": 0,
         "ActionList": [[act(3, 22.5)], [act(4)], [act(5, 1.875, opacity=255), act(2, 1.875, scale=1)],
                        [act(3, 12.0)], [act(5, 1.875, opacity=0)], [act(6)]]},
        {"Id": 3, "nType": 1, "nPosX": 0, "nPosY": 0, "nScale": 1, "nOpacity": 0,
         "ActionList": [[act(3, 39.25)], [act(4)], [act(5, 1.875, opacity=255), act(1, 1.875, 0, 20)],
                        [act(3, 3.0)], [act(6)]]},
    ]
    texts = []
    lines = ["这座城市的夜晚，从来都不平静。", "怪物在街巷中游荡，人们惶恐不安。", "调查员们聚集起来，誓要守护这片土地。",
             "而你，将带领他们走向黑暗的深处。", "故事，从今夜开始……"]
    start = 1.0
    for n, line in enumerate(lines):
        texts.append({"TextContent": line, "nType": 0 if n == len(lines) - 1 else 1, "nOpacity": 0,
                      "TextActionList": [[act(3, start)], [act(4)], [act(5, 1.0, opacity=255)], [act(3, 5.0)],
                                         [act(5, 1.0, opacity=0)], [act(6)]]})
        start += 8.0
    pic_end = max(sum(step_time(s, p["Id"] == 1) for s in p["ActionList"]) for p in pictures)
    text_end = max(sum(step_time(s, False) for s in t["TextActionList"]) for t in texts)
    assert text_end <= pic_end, (text_end, pic_end)
    for rec in pictures + texts:
        for step in rec.get("ActionList", rec.get("TextActionList")):
            for a in step:
                assert abs(a["nTime"] * 24 - round(a["nTime"] * 24)) < 1e-9
    return {"DramaInfo": pictures, "TextInfo": texts}


STORY = [(1, 0, 0, 0, 0), (2, 1, 102, 1, 1), (3, 3, 0, 0, 0), (4, 1, 110, 1, 0), (5, 1, 102, 1, 1),
         (6, 1, 102, 1, 1), (7, 2, 0, 1, 0), (8, 4, 0, 0, 0), (9, 5, 0, 0, 0), (10, 1, 102, 1, 1),
         (11, 3, 0, 0, 0), (12, 1, 110, 1, 0), (13, 3, 0, 0, 0), (14, 1, 117, 1, 1), (15, 1, 114, 1, 0),
         (16, 5, 0, 0, 0), (17, 4, 0, 0, 0), (18, 5, 0, 0, 0), (19, 4, 0, 0, 0), (20, 5, 0, 0, 0),
         (21, 1, 117, 1, 1), (22, 2, 0, 1, 0), (23, 4, 0, 0, 0), (24, 5, 0, 0, 0), (25, 2, 0, 1, 0),
         (26, 4, 0, 0, 0), (27, 5, 0, 0, 0), (28, 1, 114, 1, 0)]
STORY_TALK = {2: "又是这些怪物，今晚别想安宁了。", 4: "人类，你们挡不住我们的。", 5: "别小看我们！", 6: "看我的厉害，变身！",
              10: "我先撤退，剩下的交给你们了！", 12: "哼，逃得倒是挺快。", 14: "援军到了，大家一起上！",
              15: "来多少都一样。", 21: "集中火力，用技能！", 28: "这只是开始……我们还会回来的。"}


def story_rows():
    keys = ["id", "type", "talk", "career", "isClick", "isLeft"]
    return keys, [[i, t, STORY_TALK.get(i, "nil") if t == 1 else "nil", c, clk, left] for (i, t, c, clk, left) in STORY]


def main():
    os.makedirs(OUT, exist_ok=True)
    write_generated("DB_head", *head_rows())
    write_generated("DB_unlock", *unlock_rows())
    write_generated("DB_guide", *guide_rows())
    write_generated("DB_buff", *buff_rows())
    write_generated("DB_AnimationList", *animation_rows())
    write_generated("DB_story", *story_rows())
    write_lists("DB_ResInfo", res_info())
    write_lists("DB_MainMenu", main_menu())
    write_lists("DB_MainSceneNPC", main_scene_npc())
    write_lists("DB_HomeConfig", home_config())
    write_lists("DB_BGConfig", bg_config())
    skills = read_skills()
    write_lists("DB_attackShowEffect", attack_show_effect(skills))
    write_lists("DB_skillShowEffect", skill_show_effect(skills))
    write_lists("DB_ActionList", action_list())
    write_lists("DB_drama", drama())


if __name__ == "__main__":
    main()
