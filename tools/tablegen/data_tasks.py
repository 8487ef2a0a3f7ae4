"""Generates the main-line and daily task tables."""

from data_common import cn_number, items, write_table
from data_commerce import DETENTION_NAME
from data_monsters import HARD_STAGES, NORMAL_STAGES

TASK_KEYS = ["id", "task_id", "task_type", "task_name", "task_description", "task_parameter", "task_reward",
             "next_id", "icon", "order"]
KIND = {  # task_type: name, icon, order
    1: ("普通副本", "Iconitems_ptfb.png", 2), 2: ("伙伴升星", "Iconitems_jssx.png", 4),
    3: ("伙伴进化", "Iconitems_jsjh.png", 5), 4: ("装备强化", "Iconitems_zbqh.png", 6),
    5: ("精英副本", "Iconitems_jyfb.png", 3), 6: ("装备进化", "Iconitems_zbjh.png", 7),
    7: ("战队等级", "Iconitems_zdlv.png", 1), 8: ("竞技挑战", "Iconitems_jjc.png", 8),
}


def chain(kind):
    """(parameter, description, reward) of every task of a kind, in task_id order."""
    if kind in (1, 5):
        table = NORMAL_STAGES if kind == 1 else HARD_STAGES
        out = []
        for c in range(1, 16):
            reward = (1, 50) if c <= 2 else (1, 100) if c <= 9 else (1, 125)
            out.append((str(100 * c + table[c]), f"通关{'' if kind == 1 else '精英'}第{cn_number(c)}章", reward))
        return out
    if kind == 2:
        pairs = [(2, n) for n in range(2, 12)] + [(s, n) for s in (3, 4, 5) for n in range(1, 11)]
        return [(f"{s}|{n}", f"拥有{n}个{s}星伙伴", (1, 25 if (s, n) == (2, 2) else 50 if s == 2 else 25 * s))
                for s, n in pairs]
    if kind == 3:
        return [(f"{g}|{n}", f"{n}个伙伴进化到{g}阶", (1, 20 * g)) for g in (3, 6, 9, 12) for n in range(1, 11)]
    if kind == 4:
        return [(f"{lv}|{n}", f"{n}件装备强化到{lv}级", (2, 1000 * lv)) for lv in range(10, 81, 10)
                for n in (6, 12, 18, 24, 30)]
    if kind == 6:
        return [(f"{g}|{n}", f"{n}件装备进化到{g}阶", (1, 30 * g)) for g in range(2, 7) for n in (6, 12, 18, 24)]
    if kind == 7:
        return [(str(lv), f"战队等级达到{lv}级", (1, 2 * lv)) for lv in range(5, 81, 5)]
    return [(str(n), f"挑战竞技场{n}次", (5, 10 * n)) for n in range(5, 101, 5)]


def task_rows():
    rows = []
    for kind in (1, 2, 3, 4, 5, 6, 7, 8):
        name, icon, order = KIND[kind]
        for task_id, (param, desc, reward) in enumerate(chain(kind), start=1):
            rows.append([len(rows) + 1, task_id, kind, name, desc, param, items(reward), task_id + 1, icon, order])
    return rows


DAILY = [  # task_type, name, description, parameter, reward, icon, order
    (1, "豪华午餐", "每日12：00至14：00可领取120点体力", "12|14", "3|120", "Iconitems_tllq.png", 5),
    (1, "豪华晚餐", "每日18：00至20：00可领取60点体力", "18|20", "3|60", "Iconitems_tllq.png", 5),
    (1, "豪华夜宵", "每日21：00至23：00可领取60点体力", "21|23", "3|60", "Iconitems_tllq.png", 5),
    (2, "副本杀手", "通关任意普通副本10次", "10", "4|120", "Iconitems_ptfb.png", 6),
    (3, "精英副本杀手", "通关任意精英副本5次", "5", "4|150", "Iconitems_jyfb.png", 7),
    (4, "竞技达人", "挑战竞技场3次", "3", "4|100", "Iconitems_jjc.png", 8),
    (5, "技能升级", "升级技能5次", "5", "4|50", "Iconitems_jnsj.png", 9),
    (6, "钞票召唤", "使用钞票召唤5次", "5", "4|60", "Iconitems_ckp.png", 1),
    (7, "钻石召唤", "使用钻石召唤1次", "1", "4|80", "Iconitems_ckp.png", 10),
    (8, "装备强化", "强化装备3次", "3", "4|50", "Iconitems_zbqh.png", 11),
    (10, "30元月卡福利", "月卡用户每天可领取100钻石", "30", "1|100", "Iconitems_yueka.png", 2),
    (11, "68元月卡福利", "月卡用户每天可领取230钻石", "68", "1|230", "Iconitems_yueka.png", 3),
    (12, "VIP扫荡券领取", "VIP%d用户每天可领取扫荡券%s张", "0", "0", "Iconitems_ckp.png", 4),
    (13, "勇者试炼", "通关试炼副本3次", "3", "4|80", "Iconitems_fbhd.png", 12),
    (14, DETENTION_NAME, "参加" + DETENTION_NAME + "1次", "1", "4|100", "iconitems_vantojudian.png", 13),
    (15, "钞票兑换", "使用钻石兑换钞票1次", "1", "4|50", "iconitems_1.png", 14),
]


def main():
    rows = task_rows()
    if len(rows) != 206:
        raise ValueError(f"{len(rows)} main tasks")
    write_table("DB_task", TASK_KEYS, rows)
    write_table("DB_task_daily", ["id", "task_type", "task_name", "task_description", "task_parameter",
                                  "task_reward", "icon", "order"],
                [[i, *d] for i, d in enumerate(DAILY, start=1)])


if __name__ == "__main__":
    main()
