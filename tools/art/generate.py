"""Draws the client's stand-in art: every image file, sprite sheet, skeleton texture and font image
that the layouts, the tables and the game code name, at the size where it is used, in one flat style.

Output goes to res/generated/, which the client searches after res/ itself: an image a person puts at
its own path under res/ takes its place (and is not drawn here at all). The same inputs give the same
bytes on every run. Needs Pillow (Debian: python3-pil) and the CJK font of fonts-wqy-microhei.

    /usr/bin/python3 tools/art/generate.py            # draws what is missing or stale
    /usr/bin/python3 tools/art/generate.py --list     # prints every name it produces, one a line
"""

import argparse
import colorsys
import glob
import hashlib
import json
import math
import multiprocessing
import os
import re
import shutil
import sys
import zlib

try:
    from PIL import Image, ImageDraw, ImageFont
except ImportError:
    raise SystemExit("art: Pillow is missing; install the Debian package python3-pil (scripts/setup does)")

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
RES = os.path.join(ROOT, "res")
OUT = os.path.join(RES, "generated")
DATA = os.path.join(RES, "Scripts", "data")
FONT_FILES = ["/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"]
# Bumped when the drawing changes, so the build draws everything again.
STYLE_VERSION = hashlib.sha1(open(os.path.abspath(__file__), "rb").read()).hexdigest()

IMAGE_EXT = (".png", ".jpg")
SCREEN = (1136, 640)

# --- palette ----------------------------------------------------------------------------------------
PLATE = (34, 38, 52, 255)
PLATE_BORDER = (196, 204, 222, 255)
GOLD = (255, 214, 120, 255)
TEXT = (250, 244, 228, 255)
OUTLINE = (40, 24, 10, 255)
BUTTON = (196, 120, 44, 255)
BUTTON_PRESSED = (140, 82, 28, 255)
BUTTON_DISABLED = (110, 110, 116, 255)
BUTTON_BORDER = (255, 226, 160, 255)
FACTION = {1: (198, 64, 64), 2: (70, 120, 210)}
QUALITY = [(200, 200, 200), (80, 190, 90), (70, 140, 230), (170, 90, 220), (240, 150, 40), (230, 60, 60)]

# Caption images: the words they show.
CAPTIONS = {
    "ui_dl_bottonwz_zc.png": "注册", "ui_dl_bottonwz_dl.png": "登录", "ui_cmbtwz_qx.png": "取消",
    "ui_cmbtwz_qr.png": "确认", "ui_dl_bottonwz_ksdl.png": "快速登录", "ui_dl_bottonwz_bdzh.png": "绑定账号",
    "ui_dl_bottonwz_jryx.png": "进入游戏", "ui_dl_wzbt_zjdl.png": "最近登录",
    "Image/ui_update_qrgx.png": "确认更新", "Image/ui_update_jsyx.png": "结束游戏",
    "Image/Login/app_yqqhyw.png": "与QQ好友玩", "Image/Login/app_ywxhyw.png": "与微信好友玩",
    "ui_tsfb_gkwz_jd.png": "简单", "ui_tsfb_gkwz_pt.png": "普通", "ui_tsfb_gkwz_kn.png": "困难",
    # pop-up titles and the gain paths' title images
    "ui_shenji_wzbt_zdsj.png": "战队升级", "ui_shenji_wzbt_sxcg.png": "升星成功", "ui_shenji_wzbt_jhcg.png": "进化成功",
    "ui_shenji_wzbt_jh.png": "进化成功", "ui_rwtk_wzms_gxnhdygjs.png": "恭喜你获得一个新角色",
    "ui_tyzhandouliwz.png": "战力", "ui_btwz_zhhb.png": "召唤", "ui_btwz_zjzh.png": "终极召唤", "ui_btwz_sd.png": "商店",
    "ui_btwz_jjsd.png": "竞技商店", "ui_btwz_jdsd.png": "拘留所商店", "ui_btwz_sl.png": "试炼",
    "ui_btwz_qdjl.png": "签到奖励", "ui_btwz_dljl.png": "登录奖励", "ui_btwz_viplb.png": "VIP礼包",
    "ui_btwz_zzsd.png": "家族商店", "ui_botton_fb_pt_012.png": "普通", "ui_botton_fb_pt_02.png": "精英",
    "ui_hqljwz_wkq.png": "未开启", "Image/Game/Bag/ui_hqlj_bt.png": "获取途径",
    # the friends' gift and add buttons, the mail reader's button captions
    "ui_haoyou_btwz_zs.png": "赠送", "ui_haoyou_wz_yzs.png": "已赠送", "ui_haoyou_btwz_lqbzs.png": "领取并赠送",
    "ui_haoyou_btwz_lq.png": "领取", "ui_haoyou_wz_ylq.png": "已领取", "ui_haoyou_wz_ysc.png": "已申请",
    "ui_haoyou_btwz_tj.png": "添加", "ui_cmbtwz_gb.png": "关闭", "ui_cmbtwz_lq.png": "领取", "ui_yx_bt.png": "邮件",
}
# Function icons of the gain paths: the word they show.
ICON_WORDS = {"Iconitems_ckp.png": "召唤", "Iconitems_dwdj.png": "商店", "Iconitems_jjc.png": "兑换",
              "Iconitems_fbhd.png": "试炼", "Iconitems_qiandao.png": "签到", "Iconitems_denglu.png": "登录",
              "Iconitems_vipk.png": "VIP"}
# Caption frames of the campaign screens.
CAPTIONS.update({
    "ui_zhuwei_yishangzhen.png": "已上阵", "ui_zhuwei_zhuweibiao.png": "助威",
    "ui_zhuwei_ztkpwz_2.png": "2级开启", "ui_zhuwei_ztkpwz_3.png": "3级开启", "ui_zhuwei_ztkpwz_9.png": "9级开启",
    "ui_zhuwei_ztkpwz_16.png": "16级开启", "ui_zhuwei_ztkpwz_25.png": "25级开启",
    "ui_vnjd_wz_sw.png": "阵亡", "ui_vnjd_wz_xp.png": "上层", "ui_vnjd_wz_sp.png": "下层",
    "ui_vnjd_wz_gzsm.png": "规则说明", "ui_vnjd_wz_dhjl.png": "兑换奖励", "ui_vnjd_wz_cxks.png": "重新开始",
    "ui_fb_sd_ewjl.png": "额外奖励", "ui_jqtg_bt.png": "跳过剧情",
    "ui_fb_btn_xingji.png": "星级", "ui_fb_btn_xingji_an.png": "星级",
    "ui_fb_btn_jiangli.png": "奖励", "ui_fb_btn_jiangli_an.png": "奖励",
    "ui_xinhen_paimian_wenhao.png": "？", "ui_xinhen_paimian_emo.png": "恶魔", "ui_xinhen_paimian_sishen.png": "死神",
    "ui_xinhen_paimian_yuzhe.png": "愚者", "ui_xinhen_paimian_moshusi.png": "魔术师", "ui_xinhen_paimian_nvjisi.png": "女祭司",
    "ui_xinhen_paimian_daodiaoren.png": "倒吊人", "ui_xinhen_paimian_jiaohuan.png": "交换",
})
# Badges: small plates with their word.
BADGES = {"ui_dl_fwqwz_xf.png": ("新服", (70, 170, 80)), "ui_dl_fwqwz_bm.png": ("爆满", (200, 60, 50)),
          "ui_dl_fwqwz_wh.png": ("维护", (120, 120, 130)), "ui_txk_sz.png": ("阵", (200, 60, 50)),
          "ui_txk_zw.png": ("助", (70, 120, 210))}
# Sizes where the code places an image; layouts and tables give the rest.
SIZES = {
    "ui_dl_logo.png": (420, 180), "ui_dl_fwqk_01.png": (300, 70), "ui_dl_botton.png": (240, 80),
    "ui_dl_wzdb_01.png": (520, 64), "ui_dl_wzdb_01_fg.png": (520, 64), "ui_dl_js_ddb.png": (180, 200),
    "ui_dl_zsmz_db.png": (160, 36), "ui_dl_mmsr_db.png": (360, 50), "ui_tanchukuang.png": (560, 320),
    "ui_botton_01_a.png": (180, 64), "ui_botton_01_b.png": (180, 64),
    "ui_botton_back.png": (72, 72), "ui_botton_back02.png": (72, 72),
    "ui_botton_close.png": (72, 72), "ui_botton_close02.png": (72, 72),
    "ui_ptld_loading_01.png": (96, 96), "ui_ptld_loading_02.png": (64, 64), "ui_ptld_loading_03.png": (96, 96),
    "ui_yd_fg.png": (90, 90), "ui_yd_hand.png": (80, 90), "ui_yindao_dhbd.png": (751, 172),
    "ui_yindao_dhbd2.png": (170, 44), "ui_zmd_bd.png": (700, 40), "ui_xgnkq_dt01.png": (400, 400),
    "ui_xgnkq_db.png": (460, 120), "xuetiao_zhong.png": (100, 10), "xuetiao_xia.png": (104, 14),
    "xuetiao_shang.png": (104, 14), "bj_grell.png": (22, 22), "bj_kaltor.png": (22, 22),
    "zd_yz_small.png": (120, 40), "zd_yz_big.png": (180, 56), "zdui_bj.png": (22, 22), "zd_hzx.png": (96, 96),
    "icon_head_dorin_01.png": (96, 96),
    "Image/Game/Menu/ui_zcj_zs_tk.png": (44, 44), "Image/Game/Menu/ui_zcj_xbt_dd.png": (28, 28),
    "Image/Game/Guide/ui_yindao_bd.png": (64, 64), "Image/ui_tskuang.png": (560, 320),
    "Image/nothing.png": (2, 2), "Image/logo_01.jpg": (480, 240),
    "Image/Game/Loading/ui_dl_loading_01.png": (640, 28), "Image/Game/Loading/ui_dl_loading_02.png": (624, 18),
    "Image/Game/Loading/ui_zdks_loading_01.png": (640, 28),
    "Image/Game/Loading/ui_zdks_loading_02.png": (624, 18), "Image/Game/Loading/ui_zdks_bjwzt.png": (420, 50),
    # main scene top bar and menus
    "ui_zjm_btn_touxiang.png": (110, 110), "ui_zjm_btn_touxiang_an.png": (110, 110),
    "ui_zjm_btn_vip.png": (84, 44), "ui_zjm_btn_vip_an.png": (84, 44),
    "ui_zjm_btn_mingzi.png": (190, 40), "ui_zjm_btn_mingzi_an.png": (190, 40),
    "ui_zjm_di_huobi.png": (170, 40), "ui_zjm_btn_jia.png": (34, 34), "ui_zjm_btn_jia_an.png": (34, 34),
    # battlefield: the street's flicker strips, the transformation's light balls, band and streaks
    "Image/Fight/FightBg/scene1/sence_01_01.jpg": (1136, 150), "Image/Fight/FightBg/scene1/sence_01_02.jpg": (1136, 150),
    "Image/Fight/FightBg/scene1/sence_01_03.jpg": (1136, 150),
    "Ani/Game/FightMenu/guangqiu01.png": (72, 72), "Ani/Game/FightMenu/guangqiu02.png": (110, 110),
    "Ani/Game/FightMenu/final.png": (48, 48), "zdks_lsdt_lt.png": (260, 12),
    # the tiles' parts and the tooltip
    "ui_txk_suzditu.png": (36, 26), "ui_txk_xxx.png": (22, 22), "ui_txk_sz.png": (30, 30), "ui_txk_zw.png": (30, 30),
    "ui_txk_ksj.png": (22, 22), "ui_win_exp_db.png": (124, 20), "ui_win_exp_loading02.png": (84, 12),
    "ui_comm_tipsk.png": (60, 60),
    # the celebration pop-ups and the gain paths
    "ui_shenji_wzbt_xzfg.png": (160, 160), "ui_shenji_sg.png": (90, 40), "ui_shenji_hd.png": (540, 50),
    "ui_shenji_jt.png": (40, 30), "ui_rwtk_xzq1.png": (64, 64), "ui_rwtk_xzq2.png": (220, 220),
    "ui_rwtk_fwwz.png": (160, 160), "ui_rwtk_fg.png": (120, 120), "ui_rwtk_wzzh.png": (240, 240),
    "ui_fl_faguandizuo.png": (320, 90), "ui_rwtk_xxtb.png": (56, 56), "ui_rwtk_bgt01.png": (220, 10),
    "ui_rwtk_bgt02.png": (160, 8), "ui_tyzhandouliwzdb.png": (380, 70), "ui_yxbt_dt01.png": (60, 60),
    "ui_yxbt_dt02.png": (60, 60), "ui_btwz_db.png": (330, 46), "ui_btwz_db2.png": (330, 46),
}
# The hero screen and the atlas: tab and caption words, and the sizes where their code places images.
CAPTIONS.update({
    "ui_fellow_wz_11.png": "详情", "ui_fellow_wz_12.png": "详情", "ui_fellow_wz_21.png": "进化",
    "ui_fellow_wz_22.png": "进化", "ui_fellow_wz_31.png": "升星", "ui_fellow_wz_32.png": "升星",
    "ui_fellow_wz_41.png": "技能", "ui_fellow_wz_42.png": "技能", "ui_fellow_wz_51.png": "升级",
    "ui_fellow_wz_52.png": "升级", "ui_fl_botton_wz_sj.png": "升级", "ui_wzbti2_jhz.png": "进化至",
    "ui_wzbti2_lw.png": "解锁", "ui_tujian_wzms_kzh.png": "可召唤", "ui_tujian_wzms_xjtm.png": "星级已满",
    "ui_tujian_wzms_yxjusw.png": "魂石未集齐", "ui_tujian_wz_11.png": "全部", "ui_tujian_wz_12.png": "全部",
})
SIZES.update({
    "ui_js_rwxzk.png": (116, 116), "ui_tt_sjqb_db.png": (120, 36), "ui_bagk_ht.png": (76, 26),
    "ui_fgt.png": (300, 4), "ui_zhuwei_fldb.png": (540, 200), "ui_fellow_yuanfendb_01.png": (170, 38),
    "ui_fellow_yuanfendb_02.png": (170, 38), "ui_yxbt_dt01.png": (375, 145), "ui_yxbt_dt02.png": (375, 145),
    "ui_tujian_wzdb.png": (210, 40), "ui_tujian_wzdb2.png": (210, 40), "ui_tujian_fgt.png": (700, 6),
    "ui_tujian_loadingt_01.png": (230, 40), "ui_tujian_loadingt_02.png": (195, 35),
    "ui_tujian_loadingt_03.png": (230, 40), "ui_tujian_botton_jia01.png": (44, 44),
    "ui_tujian_botton_jia02.png": (44, 44), "ui_tujian_tb_grell.png": (30, 30), "ui_tujian_tb_kaltor.png": (30, 30),
    "ui_erji_button_zd01.png": (120, 52), "ui_erji_button_zd02.png": (120, 52), "ui_zcj_zy_q.png": (34, 34),
})
# The bag and equipment screens: the bag's page titles.
CAPTIONS.update({
    "ui_btfywz_qb.png": "全部物品", "ui_btfywz_lb.png": "礼包", "ui_btfywz_xh.png": "消耗品", "ui_btfywz_hs.png": "魂石",
})
BADGES.update({"ui_tujian_tb_grell.png": ("怪", FACTION[1]), "ui_tujian_tb_kaltor.png": ("探", FACTION[2])})

# Sizes of the campaign screens' frames that only code names.
SIZES.update({
    "ui_zhuwei_txk.png": (107, 107), "ui_zhuwei_ztkp.png": (124, 64), "ui_fb_xgk_dt.png": (130, 140),
    "ui_fb_xgk_fg.png": (140, 150), "ui_fb_xgk_bx_01.png": (110, 100), "ui_fb_xgk_bx_03.png": (110, 100),
    "ui_fb_xs_db.png": (110, 30), "ui_xinhen_paimian_wenhao.png": (130, 180), "ui_xinhen_liuxing.png": (120, 12),
    "ui_xinhen_liumanjiao01.png": (120, 120), "ui_xinhen_liumanjiao02.png": (120, 120),
    "UI_xinghen_huoyan.png": (90, 40), "Image/Game/StarMark/ui_xinhen_youbiandabeitiao.png": (340, 640),
    "ui_jqtg_bt.png": (150, 50),
})
# The campaign's pictures: each chapter a night scene of its own colours framed as a card, the stage
# cards' monster heads, the star chest (closed, emptied) and the strength mark of the fight button.
CAMPAIGN_ART = {
    "ui_fb_xgk_bx_01.png": ("chest", (110, 100), "", {}),
    "ui_fb_xgk_bx_03.png": ("chest", (110, 100), "", {"open": True}),
    "ui_zcj_zy_mb.png": ("coin", (34, 34), "", {"what": "tili"}),
}
# The family screens: row buttons and their caption images, row plates and the name plate.
CAMPAIGN_ART.update({
    "ui_haoyou_andb01.png": ("button", (130, 56), "", {"state": "normal"}),
    "ui_zhuzi_wz_sq.png": ("caption", (80, 36), "申请", {}),
    "ui_zhuzi_wz_cx.png": ("caption", (80, 36), "撤销", {}),
    "ui_haoyou_btwz_ty.png": ("caption", (80, 36), "同意", {}),
    "ui_haoyou_btwz_jj.png": ("caption", (80, 36), "拒绝", {}),
    "ui_hddbcz_biaoban01.png": ("plate", (96, 96), "", {"fill": (48, 50, 70, 255), "border": (150, 140, 120, 255)}),
    "ui_zhuzi_cydt.png": ("plate", (495, 70), "", {"fill": (48, 50, 70, 255), "border": (150, 140, 120, 255)}),
    "ui_zhuzi_xmdk.png": ("plate", (120, 36), "", {"fill": (22, 22, 30, 255), "border": (190, 160, 100, 255), "radius": 10}),
})
for _chapter in range(1, 16):
    CAMPAIGN_ART["ui_fbtb_dzj_%02d.png" % _chapter] = ("chapter_picture", (220, 280), "", {"chapter": _chapter})
for _look in range(1, 6):
    CAMPAIGN_ART["ui_fb_xgk_tx_%02d.png" % _look] = ("stage_head", (96, 80), "", {"look": _look})
for _face in ("daodiaoren", "emo", "jiaohuan", "moshusi", "nvjisi", "sishen", "yuzhe"):
    SIZES["ui_xinhen_paimian_%s.png" % _face] = (130, 180)
WORDS = {  # short words of the main scene's function buttons and plates
    "touxiang": "", "vip": "VIP", "mingzi": "", "chongzhi": "充值", "qiandao": "签到", "youjian": "邮件",
    "huodong": "活动", "renwu": "任务", "beibao": "背包", "buzhen": "布阵", "juese": "角色", "zhuangbei": "装备",
    "haoyou": "好友", "zuzhi": "家族", "shangdian": "商店", "zhaohuan": "召唤", "paihang": "排行",
    "liaotian": "聊天", "shezhi": "设置", "fuben": "副本", "jingjichang": "竞技", "tujian": "图鉴",
    "xinghen": "星痕", "duihuan": "兑换", "zhankai": "", "jiyin": "基因", "shouchong": "首充", "yuanfen": "缘分",
}

# The battle's controls, cut-ins and result screens: kind, size, words, extra.
RED, BLUE = (198, 64, 64), (70, 120, 210)
BATTLE_ART = {
    "button_zhandou_auto.png": ("button", (116, 56), "自动", {"state": "normal"}),
    "button_zhandou_auto2.png": ("button", (116, 56), "自动", {"state": "pressed"}),
    "button_zhandou_shoudong.png": ("button", (116, 56), "手动", {"state": "normal"}),
    "button_zhandou_shoudong2.png": ("button", (116, 56), "手动", {"state": "pressed"}),
    "zd_jincheng_a.png": ("bar_frame", (300, 22), "", {}),
    "zd_jincheng_b.png": ("track", (288, 8), "", {}),
    "zd_jincheng_dd01.png": ("badge_round", (18, 18), "", {"colour": (230, 200, 120)}),
    "zd_jincheng_dd02.png": ("badge_round", (28, 28), "", {"colour": RED}),
    "zd_ydbj.png": ("arrow", (26, 32), "", {}),
    "zdhh_db.png": ("plate", (130, 36), "", {"radius": 12}),
    "ui_txk_xxx.png": ("star", (22, 22), "", {}),
    "ui_txk_xxx2.png": ("star", (22, 22), "", {"empty": True}),
    "zdks_lsdt.png": ("band", (640, 80), "", {"colour": BLUE}),
    "zdks_hsdt.png": ("band", (640, 80), "", {"colour": RED}),
    "zdks_lsdt_lt.png": ("streak", (260, 8), "", {"colour": (200, 230, 255)}),
    "zdks_tuowei.png": ("streak", (480, 36), "", {"colour": (255, 230, 160)}),
    "zdks_kaishizhandou.png": ("caption", (360, 90), "开始战斗", {}),
    "zdks_v.png": ("caption", (110, 130), "V", {}),
    "zdks_s.png": ("caption", (110, 130), "S", {}),
    "zdks_fight.png": ("caption", (300, 110), "FIGHT", {}),
    "zdks_dianguang.png": ("lightning", (420, 36), "", {}),
    "dhdt_d_01.png": ("band", (1136, 200), "变身", {"colour": RED}),
    "dhdt_c_01.png": ("shard", (240, 180), "", {"colour": RED}),
    "dhdt_c_02.png": ("shard", (240, 180), "", {"colour": (160, 40, 40), "flip": True}),
    "dhdt_bx_01.png": ("spark", (110, 110), "", {"colour": (255, 140, 90)}),
    "dhdt_bx_02.png": ("spark", (110, 110), "", {"colour": (255, 200, 120)}),
    "dhdtkaltor_d_01.png": ("band", (1136, 200), "变身", {"colour": BLUE}),
    "dhdtkaltor_d_02.png": ("ring_glow", (260, 260), "", {"colour": (140, 190, 255)}),
    "dhdtkaltor_c_01.png": ("shard", (240, 180), "", {"colour": BLUE}),
    "dhdtkaltor_c_02.png": ("shard", (240, 180), "", {"colour": (50, 90, 170), "flip": True}),
    "ui_zdsl_db.png": ("plate", (860, 500), "", {"radius": 24}),
    "ui_zdsl_jlk.png": ("plate", (760, 200), "", {"radius": 16}),
    "ui_zdsl_bt_sl.png": ("caption", (240, 96), "胜利", {}),
    "ui_zdsl_xx.png": ("star", (72, 72), "", {}),
    "ui_zdsl_jdt.png": ("bar_fill", (150, 18), "", {}),
    "ui_zdsl_jdk.png": ("bar_frame", (156, 24), "", {}),
    "ui_zdsl_an.png": ("button", (200, 64), "", {"state": "normal"}),
    "ui_zdsl_an2.png": ("button", (200, 64), "", {"state": "pressed"}),
    "ui_zdsb_db.png": ("plate", (760, 440), "", {"radius": 24}),
    "ui_zdsb_tsk.png": ("plate", (620, 70), "", {"radius": 14}),
    "ui_zdsb_bt_sb.png": ("caption", (240, 96), "失败", {"colour": (200, 200, 210)}),
    "ui_zdsb_an.png": ("button", (200, 64), "", {"state": "normal"}),
    "ui_zdsb_an2.png": ("button", (200, 64), "", {"state": "pressed"}),
}

# The arena's marks: results, rank arrows and the pictures of the first three places.
CAPTIONS.update({
    "ui_jjc_wz_win.png": "胜利", "ui_jjc_wz_lose.png": "失败",
    "ui_mingciwz_1.png": "第一名", "ui_mingciwz_2.png": "第二名", "ui_mingciwz_3.png": "第三名",
})
BADGES.update({"ui_jjc_jiantou_hong.png": ("降", (200, 60, 50)), "ui_jjc_jiantou_lv.png": ("升", (70, 170, 80))})
SIZES.update({"ui_jjc_wz_win.png": (64, 40), "ui_jjc_wz_lose.png": (64, 40), "ui_mingciwz_1.png": (96, 44),
              "ui_mingciwz_2.png": (96, 44), "ui_mingciwz_3.png": (96, 44), "ui_jjc_jiantou_hong.png": (32, 40),
              "ui_jjc_jiantou_lv.png": (32, 40)})

# The leaderboard's and the chat's frames: the menu's buttons lit when selected, the drawer, the rows
# and their name plates, the chat's tabs, line plates and head frame.
_GOLD_EDGE, _DIM_EDGE = [255, 221, 138, 255], [120, 106, 84, 255]
SOCIAL_ART = {
    "ui_paihan_da_andi01.png": ("plate", (220, 52), "", {"fill": [150, 92, 36, 255], "border": _GOLD_EDGE, "radius": 12}),
    "ui_paihan_da_andi02.png": ("plate", (220, 52), "", {"fill": [58, 50, 46, 250], "border": _DIM_EDGE, "radius": 12}),
    "ui_paihan_xiao_andi01.png": ("plate", (190, 44), "", {"fill": [112, 72, 34, 255], "border": _GOLD_EDGE,
                                                           "radius": 10}),
    "ui_paihan_xiao_andi02.png": ("plate", (190, 44), "", {"fill": [44, 40, 40, 245], "border": _DIM_EDGE,
                                                           "radius": 10}),
    "ui_paihan_xiaoandt.png": ("plate", (206, 100), "", {"fill": [22, 20, 24, 235], "border": _DIM_EDGE, "radius": 10}),
    "ui_paihan_xiao_faguang.png": ("highlight", (200, 50), "", {}),
    "ui_paihan_zuodiban.png": ("plate", (290, 530), "", {"fill": [30, 28, 36, 255], "radius": 16}),
    "ui_paihan_youdiban.png": ("plate", (640, 490), "", {"fill": [30, 28, 36, 255], "radius": 16}),
    "ui_hddbcz_biaoban01.png": ("plate", (596, 72), "", {"fill": [60, 52, 46, 245], "border": [150, 120, 80, 255],
                                                         "radius": 12}),
    "ui_paihan_xinmingdiban.png": ("plate", (236, 30), "", {"fill": [28, 22, 18, 220], "border": [28, 22, 18, 220],
                                                            "radius": 8}),
    "ui_liaotian_diban.png": ("plate", (960, 620), "", {"fill": [26, 28, 42, 250], "border": _DIM_EDGE, "radius": 20}),
    "ui_liaotian_yeqian01.png": ("plate", (180, 60), "", {"fill": [150, 92, 36, 255], "border": _GOLD_EDGE,
                                                          "radius": 14}),
    "ui_liaotian_yeqian02.png": ("plate", (180, 60), "", {"fill": [52, 50, 58, 250], "border": _DIM_EDGE,
                                                          "radius": 14}),
    "ui_liaotian_liebiao.png": ("plate", (910, 456), "", {"fill": [14, 14, 22, 240], "radius": 12}),
    "ui_liaotian_tiao.png": ("plate", (870, 96), "", {"fill": [44, 46, 62, 240], "border": [84, 88, 110, 255],
                                                      "radius": 12}),
    "ui_liaotian_txk.png": ("quality_frame", (80, 80), "", {"colour": [200, 170, 110]}),
    "ui_liaotian_srk.png": ("field", (740, 56), "", {}),
}
CAPTIONS.update({
    "ui_liaotian_wz_shijie01.png": "世界", "ui_liaotian_wz_shijie02.png": "世界",
    "ui_liaotian_wz_jiazu01.png": "家族", "ui_liaotian_wz_jiazu02.png": "家族",
})

# Where frames that no layout atlas places go, by the start of their name; the rest go to the common
# sheet that the logo loads, so they are there from the first screen on.
COMMON_SHEET = "Image/Common/OutputCommon_01.plist"
SHEET_BY_PREFIX = [
    ("zdks_", "Image/Fight/FightMenuUI/zdks.plist"),
    ("dhdtkaltor_", "Image/Fight/FightMenuUI/dhdtccg.plist"),
    ("dhdt_", "Image/Fight/FightMenuUI/dhdt_bx.plist"),
    ("button_zhandou_", "Image/Fight/FightMenuUI/zdui.plist"),
    ("zdhh_", "Image/Fight/FightMenuUI/zdui.plist"),
    ("ui_dl_", "Image/Login/OutputDengluUI.plist"),
    ("ui_yd_", "Image/Game/Guide/OutputYingdaoUI.plist"),
    ("ui_yindao_", "Image/Game/Guide/OutputYingdaoUI.plist"),
    ("xuetiao_", "Image/Fight/FightMenuUI/zdui.plist"),
    ("bj_", "Image/Fight/FightMenuUI/zdui.plist"),
    ("zd_", "Image/Fight/FightMenuUI/zdui.plist"),
    ("zdui_", "Image/Fight/FightMenuUI/zdui.plist"),
    ("card_", "Image/Icon/Icon/OutputIconHead_02.plist"),
    ("half_", "Image/Icon/Icon/OutputIconHead_02.plist"),
    ("name_", "Image/Icon/Icon/OutputIconHead_02.plist"),
    ("iconitems_", "Image/Icon/Icon/OutputIconItem_01.plist"),
    ("Iconitems_", "Image/Icon/Icon/OutputIconItem_02.plist"),
    ("ui_zcj_zy_", "Image/Icon/Icon/OutputIconItem_02.plist"),
    ("iconequip_", "Image/Icon/Icon/OutputIconEquip_01.plist"),
    ("iconskill_", "Image/Icon/Icon/OutputIconSkill_01.plist"),
    ("skillname_", "Image/Icon/Icon/Icon_tx_01.plist"),
    ("ui_zjm_", "Image/Game/Home/OutputZhujiemianUI_01.plist"),
    ("ui_bagk_", "Image/Game/Bag/OutputBeibaoUI.plist"),
    ("ui_txk_", "Image/Game/Fellow/OutputJueseUI_01.plist"),
    ("f_ui_fbtb_", "Image/Game/Dungeon/OutputZhangjieUI.plist"),
    ("ui_fbtb_", "Image/Game/Dungeon/OutputZhangjieUI.plist"),
    ("ui_fb_", "Image/Game/Dungeon/OutputFubenUI_01.plist"),
    ("ui_tsfb_", "Image/Game/Special/OutputShilianUI.plist"),
    ("ui_hd", "Image/Game/Activity/OutputHuodongUI_01.plist"),
    ("hd_", "Image/Game/Activity/OutputHuodongUI_01.plist"),
    ("ui_dljl_", "Image/Game/Activity/OutputHuodongUI_02.plist"),
    ("ui_vnjd_", "Image/Game/Detention/OutputJuliusuoUI_01.plist"),
    ("ui_xinhen_", "Image/Game/StarMark/OutputXinghenUI.plist"),
    ("ui_jjc_", "Image/Game/Arena/OutputJingjichangUI.plist"),
    ("ui_mingciwz_", "Image/Game/Arena/OutputJingjichangUI.plist"),
    ("ui_paihan_", "Image/Game/Rank/OutputPaihangUI.plist"),
    ("ui_xgnkq_", "Image/Game/Unlock/OutputKaiqiUI.plist"),
    ("IconZhuzhi_", "Image/Game/Family/OutputZuzhiUI_01.plist"),
    ("ui_haoyou_", "Image/Game/Friend/OutputHaoyouUI.plist"),
]


# --- what the client names ----------------------------------------------------------------------------

class Want:
    """One image to draw: its kind, size, words and colour seed."""

    def __init__(self, kind, size, words="", seed=0, extra=None):
        self.kind, self.words, self.seed, self.extra = kind, words, seed, extra or {}
        self.size = tuple(max(1, int(round(v))) for v in size) if size != (0, 0) else (0, 0)

    def key(self):
        return json.dumps([self.kind, self.size, self.words, self.seed, self.extra], ensure_ascii=False,
                          sort_keys=True)


def load_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def table(name):
    doc = load_json(os.path.join(DATA, name + ".json"))
    return doc["keys"], doc["rows"]


def records(name):
    """The rows of a generated table as dictionaries by key."""
    keys, rows = table(name)
    return [dict(zip(keys, r)) for r in rows]


_factions = {}


def faction_colour(look_id):
    """The colour of the faction of the hero (or monster) whose looks row this is; monsters, which the
    hero table does not hold, take the second faction's."""
    if not _factions:
        for r in records("DB_career"):
            _factions[r["resouse_id"]] = r["careertype"]
    return FACTION.get(_factions.get(look_id, 2), FACTION[2])


def is_image(name):
    return isinstance(name, str) and name.lower().endswith(IMAGE_EXT)


def image_names(value):
    """Image names in a table cell: a text, a comma-joined text or a list."""
    if isinstance(value, list):
        return [n for v in value for n in image_names(v)]
    if isinstance(value, str):
        return [p.strip() for p in value.split(",") if is_image(p.strip())]
    return []


class Catalogue:
    def __init__(self):
        self.files = {}    # path under res/ -> Want
        self.frames = {}   # frame name -> Want
        self.sheets = {}   # sheet path -> set of frame names (explicit)
        self.extra_files = {}  # path -> bytes (descriptions, font files)

    def file(self, path, want):
        self.files.setdefault(path, want)

    def frame(self, name, want, sheet=None):
        self.frames.setdefault(name, want)
        if sheet:
            self.sheets.setdefault(sheet, set()).add(name)

    def sheet(self, path):
        self.sheets.setdefault(path, set())


def guess(name, size=None, words=None):
    """The kind and size of an image from its name, unless given."""
    base = os.path.basename(name)
    stem = base.rsplit(".", 1)[0]
    low = stem.lower()
    if base in BATTLE_ART or base in CAMPAIGN_ART or base in SOCIAL_ART:
        kind, own, w, extra = BATTLE_ART.get(base) or CAMPAIGN_ART.get(base) or SOCIAL_ART[base]
        return Want(kind, size or own, w, stable(stem), dict(extra))
    if size is None:
        size = SIZES.get(name) or SIZES.get(base)
    if name in CAPTIONS or base in CAPTIONS:
        w = CAPTIONS.get(name) or CAPTIONS[base]
        return Want("caption", size or caption_size(w), w)
    if base in BADGES:
        w, colour = BADGES[base]
        return Want("badge", size or (64, 30), w, extra={"colour": colour})
    if words:
        return Want("caption", size or caption_size(words), words)
    seed = stable(stem)
    if low in ("ui_dl_logo", "logo_01"):
        return Want("logo", size or (420, 180), "", 0, {"opaque": base.lower().endswith(".jpg")})
    if low == "resloadingbg":
        return Want("background", size or SCREEN, "", seed)
    if low == "resloadingup":
        return Want("bar_fill", size or (800, 30), "", seed)
    if low.startswith("guangqiu") or name == "Ani/Game/FightMenu/final.png":
        return Want("glow", size or (72, 72), "", seed)
    if low == "nothing":
        return Want("clear", size or (2, 2))
    if low in ("ui_dl_mmsr_db", "ui_dl_zsmz_db", "ui_zcj_zs_tk"):
        return Want("field", size or (360, 50))
    if low.endswith("_fg") and low.startswith("ui_dl_wzdb"):
        return Want("highlight", size or (520, 64))
    if base.lower().endswith(".jpg") or any(k in low for k in ("_bg", "bg_", "beijing", "background", "sence_")):
        return Want("background", size or SCREEN, "", seed)
    if "loading" in low and name.startswith("Image/Game/Loading/"):
        return Want("bar_fill" if low.endswith("02") else "bar_frame", size or (640, 28), "", seed)
    if low.startswith("xuetiao"):
        # The fighter's bar: its dark bed (xia), the fill (zhong) and the frame drawn over the fill (shang).
        if "zhong" in low:
            # Light: the game tints it with the fighter's side.
            return Want("bar_fill", size or (100, 12), "", seed, {"colour": (236, 236, 236)})
        return Want("bar_frame", size or (100, 12), "", seed, {"hollow": True} if "shang" in low else None)
    if low.startswith("zd_yz"):  # the shadow under a fighter's feet
        return Want("shadow", size or (120, 40))
    frame = re.match(r"ui_(bagk|txk)_(\d)$", low)
    if frame:
        # The tiles' frames, wherever their name is found first: a quality colour, 5 the selection.
        q = int(frame.group(2))
        if frame.group(1) == "bagk" and q == 5:
            return Want("quality_frame", size or (104, 104), "", 0, {"colour": GOLD[:3], "glow": True})
        return Want("quality_frame", size or (104, 104), "", 0, {"colour": QUALITY[q % len(QUALITY)]})
    if base in ICON_WORDS:
        return Want("function", size or (84, 84), ICON_WORDS[base], stable(base), {"pressed": False})
    if low in ("ui_shenji_wzbt_xzfg", "ui_rwtk_fg", "ui_rwtk_wzzh", "ui_shenji_sg"):
        return Want("glow", size or (120, 120), "", seed)
    if low == "ui_fl_faguandizuo":
        return Want("pedestal", size or (320, 90))
    if low in ("ui_rwtk_xzq1", "ui_rwtk_xzq2", "ui_rwtk_fwwz"):
        return Want("ring", size or (200, 200), "", seed)
    if low == "ui_shenji_jt":
        return Want("arrow", size or (40, 30), "", 0, {"right": True})
    if low in ("ui_rwtk_bgt01", "ui_rwtk_bgt02"):
        return Want("bar_fill", size, "", seed)
    if low in ("ui_txk_xxx", "ui_rwtk_xxtb"):
        return Want("star", size or (22, 22))
    if low == "ui_txk_xxx":
        return Want("star", size or (22, 22))
    if low == "ui_txk_ksj":
        return Want("badge_round", size or (22, 22), "", 0, {"colour": (230, 40, 40)})
    if low == "ui_win_exp_db":
        return Want("bar_frame", size, "", seed)
    if low == "ui_win_exp_loading02":
        return Want("bar_fill", size, "", seed)
    if low == "ui_yindao_dhbd":  # the talk box: an opaque light page for its dark lines
        return Want("plate", size or (751, 172), "", seed, {"fill": (236, 222, 190, 255)})
    if low == "ui_xgnkq_dt01":  # the unlock pop-up's turning light
        return Want("rays", size or (400, 400), "", seed)
    if low == "ui_yindao_dhbd2":  # its name plate, under a black name
        return Want("plate", size or (170, 44), "", seed, {"fill": (250, 214, 120, 255)})
    if low == "ui_yindao_bd":
        return Want("dim", size or (64, 64))
    if low == "ui_yd_fg":
        return Want("arrow", size or (90, 90))
    if low == "ui_yd_hand":
        return Want("hand", size or (80, 90))
    if low.startswith("ui_ptld_loading"):
        return Want("ring", size or (96, 96), "", seed)
    if low.startswith("ui_zjm_btn_") or low.startswith("ui_zjm_icon_"):
        key = low[len("ui_zjm_btn_"):] if low.startswith("ui_zjm_btn_") else low[len("ui_zjm_icon_"):]
        pressed = key.endswith("_an")
        key = key[:-3] if pressed else key
        if low.startswith("ui_zjm_icon_"):
            return Want("coin", size or (40, 40), "", seed, {"what": key})
        if key == "jia":
            return Want("plus", size or (34, 34), "", 0, {"pressed": pressed})
        if key == "vip":
            return Want("vip_badge", size or (84, 44), "VIP", 0, {"pressed": pressed})
        if key in ("mingzi", "vip"):
            return Want("button", size or (190, 40), WORDS.get(key, ""), 0, {"state": "pressed" if pressed else "normal",
                                                                             "shape": "plate"})
        if key == "touxiang":
            return Want("portrait_round", size or (110, 110), "", 0, {"pressed": pressed})
        return Want("function", size or (84, 84), WORDS.get(key, key[:2]), stable(key), {"pressed": pressed})
    if low.startswith("ui_zjm_di_"):
        return Want("plate", size or (170, 40), "", seed, {"radius": 18})
    if low == "ui_zhuwei_fldb":
        return Want("plate", size or (540, 200), "", seed, {"fill": [232, 222, 196, 245], "border": [150, 120, 80, 255]})
    if low.startswith("ui_fellow_yuanfendb"):
        fill = [150, 44, 40, 255] if low.endswith("01") else [92, 92, 102, 255]
        return Want("plate", size or (170, 38), "", seed, {"fill": fill, "border": [240, 210, 150, 255], "radius": 10})
    if low == "ui_zcj_zy_q":
        return Want("coin", size or (34, 34), "", 0, {"what": "chaopiao"})
    if low.startswith("ui_tujian_botton_jia"):
        return Want("plus", size or (44, 44), "", 0, {"pressed": low.endswith("02")})
    if low == "ui_haoyou_hd":  # a tab's red dot
        return Want("badge_round", size or (24, 24), "", 0, {"colour": (230, 40, 40)})
    if low in ("ui_haoyou_andb01", "ui_haoyou_andb02", "ui_haoyou_fyl01", "ui_haoyou_fyl02"):
        return Want("button", size or (170, 64), "", 0, {"state": "pressed" if low.endswith("02") and "fyl" in low
                                                         else "normal"})
    if low == "ui_haoyou_ssk":
        return Want("field", size or (520, 50))
    if low in ("ui_yx_xqdt", "ui_yxbtdt"):  # the reader's page and an unread mail's title plate: light, for dark text
        return Want("plate", size or (720, 540), "", seed, {"fill": (236, 222, 190, 255), "border": (150, 120, 80, 255)})
    if low == "ui_yxbtdt2":
        return Want("plate", size or (560, 48), "", seed, {"fill": (196, 190, 180, 255), "border": (120, 114, 104, 255)})
    if low == "ui_yx_icon_yj":
        return Want("function", size or (72, 72), "邮件", stable(base), {"pressed": False})
    if low.startswith(("head_", "icon_head_")):
        return Want("head", size or (96, 96), "", seed)
    if low.startswith("bj_"):
        return Want("badge_round", size or (22, 22), "", seed, {"colour": FACTION[1 if "grell" in low else 2]})
    if any(k in low for k in ("botton", "btn", "anniu", "button")):
        state = "normal"
        if low.endswith(("_b", "02", "_an", "_press", "_touch")):
            state = "pressed"
        if low.endswith(("_c", "_dis", "_disabled")):
            state = "disabled"
        if "close" in low:
            return Want("round_icon", size or (72, 72), "✕", 0, {"state": state})
        if "back" in low:
            return Want("round_icon", size or (72, 72), "◀", 0, {"state": state})
        return Want("button", size or (180, 64), "", 0, {"state": state})
    return Want("plate", size or (96, 96), "", seed)


def caption_size(words):
    return (max(60, 30 * text_units(words) + 28), 44)


def text_units(words):
    return sum(1.0 if ord(c) > 0x2000 else 0.6 for c in words)


def stable(text):
    return zlib.crc32(text.encode("utf-8")) & 0xFFFF


def collect_detention(cat):
    """The detention house's map: its two enemies alive (skeleton textures) and blown up, the chests of
    the reward table with the arrow above them, the gem of the shop button."""
    for name, colour in (("Kaltor", FACTION[2]), ("Grell", FACTION[1])):
        path = "Image/Game/DetentionHouse/%s.json" % name
        size = tuple(load_json(os.path.join(RES, *path.split("/"))).get("size", (110, 150)))
        cat.files[path[:-5] + ".png"] = Want("fighter", size, "", stable(name), {"colour": colour})
        cat.frames["ui_baoza_%s.png" % name.lower()] = Want("wreck", (110, 80), "", stable(name), {"colour": colour})
    for r in records("DB_detetion_reward"):
        cat.frames[r["box_res"]] = Want("chest", (84, 70), "", stable(r["box_res"]),
                                        {"colour": (80, 170, 90) if "lvse" in r["box_res"] else (200, 150, 60)})
    cat.files["Image/Game/DetentionHouse/ui_vnjd_bj.jpg"] = Want("prison", SCREEN, "", stable("vnjd"))
    cat.frames["ui_vnjd_jttb.png"] = Want("arrow", (36, 40))
    cat.frames["ui_jiangli_baoshi.png"] = Want("coin", (40, 40), "", 0, {"what": "zuanshi"})


def collect():
    cat = Catalogue()
    collect_layouts(cat)
    collect_code(cat)
    collect_detention(cat)
    collect_tables(cat)
    collect_animations(cat)
    collect_skeletons(cat)
    collect_fonts(cat)
    collect_home(cat)
    collect_particles(cat)
    collect_special_modes(cat)
    return cat


def collect_layouts(cat):
    for path in sorted(glob.glob(os.path.join(RES, "**", "*.ExportJson"), recursive=True)):
        if path.startswith(os.path.join(RES, "generated") + os.sep):
            continue
        doc = load_json(path)
        if "root" not in doc:
            continue
        walk_layout(cat, doc["root"], None, "file")


def walk_layout(cat, w, atlas, res_type):
    if not isinstance(w, dict):
        return
    atlas = w.get("atlas", atlas)
    if atlas:
        cat.sheet(atlas)
    res_type = w.get("resType", "frame" if w.get("atlas") else res_type)
    size = w.get("size")
    for field in ("image", "backgroundImage", "normal", "pressed", "disabled", "charMap", "background",
                  "backgroundSelected", "cross", "backgroundDisabled", "crossDisabled"):
        name = w.get(field)
        if not is_image(name):
            continue
        want = guess(name, tuple(size) if size and not CAPTIONS.get(name) else None)
        if field in ("normal", "pressed", "disabled") and want.kind == "caption" and size:
            # A caption image that is a button's own face: a button with the words on it.
            want = Want("button", tuple(size), want.words, 0, {"state": "pressed" if field == "pressed" else "normal"})
        if field == "disabled":
            want.extra = dict(want.extra, state="disabled")
        if res_type == "frame":
            cat.frame(name, want, atlas)
        else:
            cat.file(name, want)
    for child in w.get("children", []) or []:
        walk_layout(cat, child, atlas, res_type)


LITERAL = re.compile(r'"([^"\s]+\.(?:png|jpg|plist))"')


def collect_code(cat):
    for path in sorted(glob.glob(os.path.join(ROOT, "src", "game", "**", "*.*"), recursive=True)):
        if not path.endswith((".cpp", ".h")):
            continue
        with open(path, encoding="utf-8") as f:
            for name in LITERAL.findall(f.read()):
                if name.endswith(".plist"):
                    cat.sheet(name)
                elif "/" in name:
                    cat.file(name, guess(name))
                else:
                    cat.frame(name, guess(name))


def collect_tables(cat):
    doc = load_json(os.path.join(DATA, "DB_MainMenu.json"))
    for rows in doc.values():
        for row in rows:
            for node in (row, row.get("icon") or {}, row.get("btn") or {}):
                for field in ("ImgPath", "ImgPathPressed"):
                    if is_image(node.get(field)):
                        cat.frame(node[field], guess(node[field]))
    for row in load_json(os.path.join(DATA, "DB_ResInfo.json"))["ResInfo"]:
        for sheet in row["ResPath"]:
            cat.sheet(sheet)

    guide_speakers = {r["guider_career_id"] for r in records("DB_guide")}
    keys, rows = table("DB_career_resouse")
    col = {k: i for i, k in enumerate(keys)}
    for r in rows:
        hid, name = r[col["id"]], r[col["name"]]
        look = {"colour": faction_colour(hid), "id": hid}
        for field, kind, size in (("icon_path", "head", (96, 96)), ("change_icon_path", "head", (96, 96)),
                                  ("icon_character_path", "card", (88, 88)),
                                  ("change_icon_character_path", "card", (200, 280)),
                                  ("half_career", "half", (320, 440)), ("change_half_career", "half", (320, 440))):
            for n in image_names(r[col[field]]):
                cat.frame(n, Want(kind, size, name, stable(n), dict(look, alt=field.startswith("change"))))
        for n in image_names(r[col["name_path"]]):
            cat.frame(n, Want("caption", caption_size(name), name))
        # The tutorial panel shows its speaker's half portrait as a file of the guide's folder.
        if hid in guide_speakers:
            for n in image_names(r[col["half_career"]]):
                # No name band: the panel writes the speaker's name beside it.
                cat.file("Image/Game/Guide/" + n, Want("half", (320, 440), "", stable(n), dict(look, alt=False)))
        for n in image_names(r[col["death_icon_path"]]):
            cat.frame(n, Want("tomb", (96, 96)))

    # Item and equipment icons: a shape and colour per type, the short name, the quality's frame.
    for module, kind, name_field, type_field in (("DB_item", "item", "name", "type"),
                                                 ("DB_equip_evolution", "equip", "equip_name", "equip_type")):
        for r in records(module):
            for n in image_names(r["icon"]):
                cat.frame(n, Want(kind, (96, 96), short(r[name_field]), r[type_field], {"quality": r["quality"]}))
    keys, rows = table("DB_skill")
    col = {k: i for i, k in enumerate(keys)}
    skill_names = {}
    for r in rows:
        skill_names[str(r[col["id"]])] = r[col["name"]]
        for n in image_names(r[col["icon"]]):
            cat.frame(n, Want("skill", (80, 80), str(r[col["name"]])[-2:], r[col["type"]]))
    for row in load_json(os.path.join(DATA, "DB_skillShowEffect.json"))["skillShowEffect"]:
        for n in image_names(row.get("skillNamePath", "")):
            words = skill_names.get(str(row["skillId"]), "")
            cat.frame(n, Want("caption", caption_size(words), words))
    titled = (("DB_activity_res", "btn_img", "name", "button_words"), ("DB_activity_res", "title_img", "name", "title"),
              ("DB_unlock", "title_img", "name", "title"))
    for module, field, word_field, kind in titled:
        keys, rows = table(module)
        col = {k: i for i, k in enumerate(keys)}
        for r in rows:
            for n in image_names(r[col[field]]):
                words = r[col[word_field]]
                size = (200, 64) if kind == "button_words" else caption_size(words)
                cat.frame(n, Want(kind if kind != "title" else "caption", size, words))

    # Frames whose names the tiles compose from a quality: "ui_txk_" + the quality of an evolution
    # grade (hero tiles), "ui_bagk_" + an item quality (item and equipment tiles; 5 is the selection).
    for q in sorted({r["quality"] for r in records("DB_evolution")}):
        cat.frame("ui_txk_%d.png" % q, Want("quality_frame", (104, 104), "", 0, {"colour": QUALITY[q % len(QUALITY)]}))
    for q in range(5):
        cat.frame("ui_bagk_%d.png" % q, Want("quality_frame", (104, 104), "", 0, {"colour": QUALITY[q]}))
    cat.frame("ui_bagk_5.png", Want("quality_frame", (104, 104), "", 0, {"colour": GOLD[:3], "glow": True}))
    # The attribute badges that the equipment screen composes from an attribute code.
    for code, words in enumerate(ATTRIBUTE_NAMES, start=1):
        cat.frame("ui_bq_%d.png" % code, Want("badge", (64, 30), words, 0, {"colour": (88, 110, 150)}),
                  "Image/Game/Equip/OutputZhuangbeiUI_01.plist")
    # The evolution grade badges that the hero screen composes from a grade number.
    for r in records("DB_evolution"):
        words = "%d阶" % r["id"]
        cat.frame("ui_fellow_jie_%d.png" % r["id"], Want("caption", caption_size(words), words),
                  "Image/Game/Fellow/OutputJueseUI_02.plist")

    # Chapter titles: the chapter's number as its story opens ("第一章，..."); the chapter picture's
    # glow is its name with "f_" in front.
    for r in records("DB_dungeon_resouse"):
        for n in image_names(r["dungeon_icon"]):
            cat.frame("f_" + n, Want("glow", (260, 320), "", stable(n)))
    for r in records("DB_dungeon_resouse"):
        words = str(r["dungeon_story"]).split("，")[0][:6]
        for n in image_names(r["bigraid__name"]):
            cat.frame(n, Want("caption", caption_size(words), words))

    # Every other image a table names: backgrounds at the screen's size, the rest by their names.
    for path in sorted(glob.glob(os.path.join(DATA, "DB_*.json"))):
        doc = load_json(path)
        cells = []
        if "keys" in doc:
            for r in doc["rows"]:
                cells.extend(zip(doc["keys"], r))
        else:
            def walk(v, k=""):
                if isinstance(v, dict):
                    for kk, vv in v.items():
                        walk(vv, kk)
                elif isinstance(v, list) and not all(isinstance(x, str) for x in v):
                    for x in v:
                        walk(x, k)
                else:
                    cells.append((k, v))
            walk(doc)
        for key, value in cells:
            for n in image_names(value):
                if n.startswith("fonts/") or n.startswith("Ani/"):
                    continue
                if "/" in n:
                    cat.file(n, guess(n))
                elif n not in cat.frames:
                    cat.frame(n, guess(n))
    for row in load_json(os.path.join(DATA, "DB_BGConfig.json"))["BGList"]:
        for layer in row.get("layers", []):
            n = layer.get("ResPath")
            if layer.get("Type") == 1 and n.endswith(".plist"):
                # A particle piece: its emitter description and the streak it emits.
                texture = n[:-len(".plist")] + ".png"
                cat.extra_files.setdefault(n, rain_emitter(texture))
                cat.file(texture, Want("raindrop", (4, 30)))
            elif is_image(n):
                if layer.get("IsBg") or n.endswith(".jpg"):
                    # No words: the field's name is not shown, and the top of the field is the
                    # controls' (the wave bar and the round).
                    cat.files[n] = Want("background", SCREEN, "", stable(n))
                else:
                    prop = scenery_prop(n)
                    cat.files[n] = Want("scenery", PROP_SIZES[prop], "", stable(n), {"prop": prop})


def rain_emitter(texture):
    """A shower of streaks fanning down from above the field, in the client's emitter format."""
    doc = {"texture": texture, "duration": -1, "emissionRate": 60, "totalParticles": 120, "life": 1.4,
           "lifeVar": 0.3, "startSize": 30, "startSizeVar": 6, "endSize": 30, "speed": 520, "speedVar": 60,
           "angle": 265, "angleVar": 32, "gravity": [0, -200], "startColor": [200, 215, 235, 170],
           "endColor": [200, 215, 235, 60], "positionType": "free"}
    return (json.dumps(doc, sort_keys=True) + "\n").encode("utf-8")


# The home scene and the main menu: the entrances of DB_MainSceneNPC (figures, pictures, their touch
# and pressed looks, title plates), the coffee cup, and the menu's fixed images.
HOME_COLOURS = {100: (120, 96, 200), 101: (220, 120, 60), 102: (70, 160, 120), 103: (170, 70, 200),
                105: (210, 170, 60), 106: (70, 130, 210)}


def collect_home(cat):
    for r in load_json(os.path.join(DATA, "DB_MainSceneNPC.json"))["NPCInfo"]:
        tag, colour = r["Tag"], HOME_COLOURS.get(r["Tag"], (150, 150, 160))
        ani = r.get("NPC_Ani")
        if r["IsRoleNpc"] == 1 and ani:
            size = tuple(load_json(os.path.join(RES, *ani["json"].split("/"))).get("size", (150, 220)))
            figure = ani["json"].rsplit(".", 1)[0] + ".png"
            cat.files[figure] = Want("fighter", size, r["Name"], stable(figure), {"colour": colour})
            cat.files[r["NormalPath"]] = Want("pedestal", size, "", tag, {"colour": colour})
            cat.files[r["ImgPathPressed"]] = Want("fighter", size, r["Name"], stable(figure),
                                                  {"colour": shade(colour + (255,), 1.35)[:3]})
        else:
            cat.files[r["ImgPath"]] = Want("home_picture", (170, 180), r["Name"], tag, {"colour": colour})
            cat.files[r["ImgPathPressed"]] = Want("home_picture", (170, 180), r["Name"], tag,
                                                  {"colour": shade(colour + (255,), 1.35)[:3]})
            cat.files[r["NormalPath"]] = Want("pedestal", (200, 90), "", tag, {"colour": colour, "flat": True})
        cat.files[r["TitleImg"]] = Want("badge", (120, 40), r["TitleText"], extra={"colour": shade(colour + (255,), 0.7)[:3]})
    cat.files["Image/Game/Home/zcj_wj_kf01.png"] = Want("cup", (90, 90))
    cat.files["Image/Game/Home/zcj_wj_kf02.png"] = Want("cup", (90, 90), "", 0, {"pressed": True})
    cat.files["Image/Game/Home/zcj_wj_kf03.png"] = Want("coffee", (54, 18))
    cat.files["Image/Game/Home/coffee_smoke.png"] = Want("smoke", (64, 64))
    cat.files["Image/Game/Menu/ui_zcj_yx_yz.png"] = Want("corner", (220, 120))
    cat.files["Image/Game/Menu/ui_zcj_zx_lt.png"] = Want("function", (76, 76), "聊天", stable("liaotian"))
    cat.files["Image/Game/Menu/ui_zcj_zx_lt02.png"] = Want("function", (76, 76), "聊天", stable("liaotian"),
                                                          {"pressed": True})
    cat.files["Image/Game/Menu/ui_zcj_yx_jt.png"] = Want("chevron", (40, 40))
    cat.files["Image/Game/Menu/ui_zcj_yx_ld.png"] = Want("marker", (56, 40))
    cat.files["Image/Game/Menu/ui_zcj_xbt_dd.png"] = Want("dot", (28, 28))
    for r in records("DB_corps_head"):
        cat.frames[r["resouse"]] = Want("emblem", (84, 84), "", int(r["id"]), {"level": int(r["level"])})
    # The profile card and its pop-ups.
    cat.files["Image/Game/Menu/ui_zcj_zs_tk02.png"] = Want("highlight", (44, 44))
    cat.files["Image/Game/CharacterInfo/ui_jsxx_txk.png"] = Want("quality_frame", (120, 120), "", 0, {"colour": GOLD[:3]})
    for name, words in (("dj", "等级"), ("id", "ID"), ("jy", "经验")):
        cat.files["Image/Game/CharacterInfo/ui_jsxx_%s.png" % name] = Want("caption", (80, 36), words)
    cat.files["Image/Game/CharacterInfo/ui_gm_jgd.png"] = Want("price_plate", (200, 40))
    cat.frames["ui_jssx_anwz_syk.png"] = Want("caption", (200, 44), "声音：开")
    cat.frames["ui_jssx_anwz_syg.png"] = Want("caption", (200, 44), "声音：关")
    cat.frames["ui_zhuzi_iconkuang.png"] = Want("quality_frame", (110, 110), "", 0, {"colour": (120, 170, 230)})


# The mode hub and the special dungeon screens: the hub's three entrances over its picture, the
# weekday tabs and their marker, the chapter cards with their caption images, the chapter pictures and
# titles, and the level-locked stage caption.
SPECIAL_CAPTIONS = {
    "ui_tsfb_wz_jrsycs.png": "今日剩余次数", "ui_tsfb_wzbt_fbjs.png": "副本介绍", "ui_tsfb_wzbt_djjr.png": "点击进入",
    "ui_tsfb_gkwz_jkq.png": "级开启", "ui_tsfb_wzbt_dcy.png": "调查员试炼", "ui_tsfb_wzbt_gwz.png": "怪物试炼",
    "ui_tsfb_wzbt_jhs.png": "进化试炼", "ui_tsfb_wzbt_grct.png": "成长试炼", "ui_tsfb_wzbt_mvxsd.png": "兑换试炼",
}
MODE_ENTRANCES = {"jjc": ("竞技场", (200, 80, 70)), "sl": ("试炼", (70, 150, 110)), "vnjd": ("拘留所", (110, 90, 190))}


def collect_special_modes(cat):
    # The locked stage's caption is as wide as its words: the level number stands just before them.
    sizes = {"ui_tsfb_gkwz_jkq.png": (64, 28), "ui_tsfb_wz_jrsycs.png": (150, 30), "ui_tsfb_wzbt_fbjs.png": (120, 30),
             "ui_tsfb_wzbt_djjr.png": (120, 30)}
    for name, words in SPECIAL_CAPTIONS.items():
        cat.frames[name] = Want("caption", sizes.get(name) or caption_size(words), words)
    # The selection frame of a stage button lies over the button: an outline, not a plate.
    cat.frames["ui_fb_xgk_fg.png"] = Want("highlight", (140, 150))
    for r in records("DB_dungeon_specoal_res"):
        cat.frames[r["dungeon_icon"]] = Want("background", (200, 140), "", stable(r["dungeon_icon"]))
    cat.frames["ui_tsfb_zydp.png"] = Want("plate", (330, 390), "", 0, {"radius": 18})
    cat.frames["ui_tsfb_zydp_wfg.png"] = Want("highlight", (350, 410))
    cat.frames["ui_tsfb_jinrcs_db.png"] = Want("plate", (290, 40), "", 0, {"radius": 16, "fill": (20, 22, 30, 235)})
    cat.frames["ui_tsfb_btn_xq_01.png"] = Want("button", (120, 56), "", 0, {"state": "normal", "shape": "plate"})
    cat.frames["ui_tsfb_btn_xq_02.png"] = Want("button", (120, 56), "", 0, {"state": "pressed", "shape": "plate"})
    cat.frames["ui_tsfb_btn_xq_03.png"] = Want("plate", (120, 56), "", 0, {"radius": 12, "fill": (196, 120, 44, 255),
                                                                            "border": (255, 226, 160, 255)})
    cat.frames["ui_tsfb_xzbq.png"] = Want("bar_fill", (112, 12))
    cat.frames["ui_tsfb_fgx.png"] = Want("track", (1100, 14))
    for key, (words, colour) in MODE_ENTRANCES.items():
        for suffix, f in (("", 1.0), ("2", 1.35)):
            cat.files["Image/Game/Arena/ui_jjslrk_icon_%s%s.png" % (key, suffix)] = Want(
                "home_picture", (260, 210), words, stable(key), {"colour": shade(colour + (255,), f)[:3]})


def short(name):
    """An item's name as its icon shows it: at most four characters, the distinguishing end kept
    ("三阶武器材料1" -> "武器1", "礼盒五零零八" -> "五零零八")."""
    name = str(name).replace("材料", "")
    while len(name) > 4:
        name = name[2:]
    return name


def collect_animations(cat):
    keys, rows = table("DB_AnimationList")
    col = {k: i for i, k in enumerate(keys)}
    for r in rows:
        aid, name, config = r[col["id"]], r[col["name"]], r[col["config"]]
        conf = os.path.join(RES, *config.split("/"))
        if not os.path.exists(conf):
            continue
        frames = load_json(conf).get(name, [])[1:]
        for k, image in enumerate(frames):
            cat.file(image, Want("effect", (64, 64), "", aid, {"k": k, "count": len(frames)}))
        for sheet in r[col["resPath"]]:
            if sheet.endswith(".plist"):
                # A sheet of the animation's frames; the frames play from their own files.
                cat.sheet(sheet)
                for k, image in enumerate(frames):
                    cat.frame(image, Want("effect", (64, 64), "", aid, {"k": k, "count": len(frames)}), sheet)


# A fighter's name over its hp bar: the strip's height and the gap between the bar's centre and the
# strip, the font and the caption's width.
CAPTION_STRIP, CAPTION_ABOVE_BAR, CAPTION_FONT, CAPTION_WIDTH = 18, 16, 15, 120


def collect_skeletons(cat):
    keys, rows = table("DB_career_resouse")
    col = {k: i for i, k in enumerate(keys)}
    for r in rows:
        hid = r[col["id"]]
        colour = faction_colour(hid)
        for tex, desc, alt in (("res_png_path", "res_json_path", False), ("res_tpng_path", "res_tjson_path", True)):
            for n in image_names(r[col[tex]]):
                size = (140, 220)
                dpath = os.path.join(RES, *str(r[col[desc]]).split("/"))
                if os.path.exists(dpath):
                    size = tuple(load_json(dpath).get("size", size))
                # The name goes on a caption of its own, which the figure's drawing keeps upright
                # when the figure is mirrored to face the other side. The caption is centred on the
                # figure, so its words stand in a strip at its top, just above the hp bar, where the
                # fighters in the slots in front of this one do not reach.
                cat.file(n, Want("fighter", size, "", stable(n), {"colour": colour, "alt": alt}))
                if n.endswith(".png"):
                    bar = r[col["translifeOffsetY" if alt else "lifeOffsetY"]]
                    words_at = bar + CAPTION_ABOVE_BAR + CAPTION_STRIP / 2
                    height = round(2 * (words_at - size[1] / 2) + CAPTION_STRIP)
                    cat.file(n[:-4] + "_caption.png", Want("name_tag", (CAPTION_WIDTH, height), r[col["name"]], 0,
                                                           {"font": CAPTION_FONT, "strip": CAPTION_STRIP}))
    for path in sorted(glob.glob(os.path.join(RES, "Image", "Fight", "FightBg", "**", "*.*json"), recursive=True)):
        doc = load_json(path)
        if isinstance(doc, dict) and "size" in doc:
            rel = os.path.relpath(path, RES).replace(os.sep, "/").rsplit(".", 1)[0] + ".png"
            cat.file(rel, Want("scenery", tuple(doc["size"]), "", stable(rel), {"prop": scenery_prop(rel)}))


def collect_particles(cat):
    """The textures of the particle descriptions shipped under res/Ani/ (JSON with a "texture")."""
    for path in sorted(glob.glob(os.path.join(RES, "Ani", "**", "*.plist"), recursive=True)):
        if path.startswith(os.path.join(RES, "generated") + os.sep):
            continue
        doc = load_json(path)
        if isinstance(doc, dict) and is_image(doc.get("texture")) and "frames" not in doc:
            cat.file(doc["texture"], Want("glow", (32, 32), "", stable(doc["texture"])))


def collect_fonts(cat):
    doc = load_json(os.path.join(DATA, "DB_MainMenu.json"))
    seen = set()
    for rows in doc.values():
        for row in rows:
            label = row.get("label") or {}
            font = label.get("AtlasFont", "0")
            if font in seen or font == "0":
                continue
            seen.add(font)
            if font.endswith(".png"):
                # A digit sheet the code names too is still a digit sheet.
                cat.files[font] = Want("charmap", (label["AtlasW"] * 10, label["AtlasH"]), "0123456789", 0,
                                       {"cell": [label["AtlasW"], label["AtlasH"]]})
    for path in sorted(glob.glob(os.path.join(ROOT, "src", "game", "**", "*.*"), recursive=True)):
        if not path.endswith((".cpp", ".h")):
            continue
        with open(path, encoding="utf-8") as f:
            for font in re.findall(r'"(fonts/[^"]+\.fnt)"', f.read()):
                seen.add(font)
    for path in sorted(glob.glob(os.path.join(RES, "Image", "**", "*.ExportJson"), recursive=True)):
        with open(path, encoding="utf-8") as f:
            for font in re.findall(r'"fnt": "(fonts/[^"]+\.fnt)"', f.read()):
                seen.add(font)
    colours = {"GreenNum": (120, 230, 120), "OrangeNum": (255, 170, 60), "YellowNum": (255, 230, 90),
               "res_num_bmfont": (255, 255, 255), "fellowGreenNum": (110, 230, 110), "fellowRedNum": (240, 80, 70),
               "fellowGreyNum": (226, 226, 232), "fellowLvNum": (255, 214, 120),
               "arenaFightCapacityNum": (255, 170, 60), "fellow_number": (250, 244, 228),
               "wavetext_number": (120, 240, 120), "bagBlueNum": (120, 196, 255), "bagWhiteNum": (250, 244, 228),
               "equipLevelNum": (255, 230, 90),
               "arenaMyRankNum": (255, 214, 120), "arenaLvlNum": (240, 232, 214), "dungeonNum": (250, 244, 228), "ui_fl_xzdlpzl": (255, 214, 90), "ui_fl_xzdlpzhs": (230, 90, 80)}
    sizes = {"wavetext_number": 30, "ui_fl_xzdlpzl": 28, "ui_fl_xzdlpzhs": 28, "bagBlueNum": 28, "bagWhiteNum": 26}
    # The attribute font spells the seven attribute names as the letters a to g.
    glyphs = {"wavetext_number": [[c, n] for c, n in zip("abcdefg", ATTRIBUTE_NAMES)]}
    for font in sorted(f for f in seen if f.endswith(".fnt")):
        stem = os.path.basename(font)[:-4]
        extra = {"colour": colours.get(stem, (255, 255, 255)), "fnt": font}
        if stem in sizes:
            extra["size"] = sizes[stem]
        if stem in glyphs:
            extra["glyphs"] = glyphs[stem]
        cat.file(font[:-4] + ".png", Want("bmfont", (0, 0), BMFONT_CHARS, 0, extra))


BMFONT_CHARS = "0123456789+-/:.%,KMW万亿"
ATTRIBUTE_NAMES = ["生命", "攻击", "防御", "速度", "命中", "闪避", "暴击"]


# --- sheet assignment ----------------------------------------------------------------------------------

def assign_sheets(cat):
    """Every frame goes into the sheets that name it, or by prefix, or into the common sheet."""
    placed = {}
    for sheet, names in cat.sheets.items():
        for n in names:
            placed.setdefault(n, set()).add(sheet)
    sheets = {s: set(n) for s, n in cat.sheets.items()}
    for name in cat.frames:
        if name in placed:
            continue
        target = COMMON_SHEET
        for prefix, sheet in SHEET_BY_PREFIX:
            if name.startswith(prefix):
                target = sheet
                break
        sheets.setdefault(target, set()).add(name)
    return sheets


def pack(names, wants):
    """Shelf packing, tallest first: {name: (x, y, w, h)} and the sheet's size."""
    pad = 2
    items = sorted(names, key=lambda n: (-wants[n].size[1], -wants[n].size[0], n))
    total = sum((wants[n].size[0] + pad) * (wants[n].size[1] + pad) for n in items)
    width = max([1024] + [wants[n].size[0] + pad for n in items])
    if total > 1024 * 1024:
        width = max(width, 2048)
    x = y = shelf = 0
    places = {}
    for n in items:
        w, h = wants[n].size
        if x + w > width:
            x, y, shelf = 0, y + shelf + pad, 0
        places[n] = (x, y, w, h)
        x += w + pad
        shelf = max(shelf, h)
    height = max(1, y + shelf)
    return places, (width, height)


# --- drawing -----------------------------------------------------------------------------------------

_fonts = {}


def font(size):
    size = max(8, int(size))
    if size not in _fonts:
        for path in FONT_FILES:
            if os.path.exists(path):
                _fonts[size] = ImageFont.truetype(path, size)
                break
        else:
            raise SystemExit("art: no CJK font; install fonts-wqy-microhei")
    return _fonts[size]


def words_fit(draw, words, box_w, box_h, start):
    size = int(start)
    while size > 8:
        l, t, r, b = draw.textbbox((0, 0), words, font=font(size), stroke_width=max(1, size // 12))
        if r - l <= box_w and b - t <= box_h:
            break
        size -= 1
    return size


def centre_text(draw, words, box, size, fill=TEXT, stroke=OUTLINE):
    x0, y0, x1, y1 = box
    size = words_fit(draw, words, x1 - x0, y1 - y0, size)
    sw = max(1, int(size) // 12)
    draw.text(((x0 + x1) / 2, (y0 + y1) / 2), words, font=font(size), fill=fill, anchor="mm",
              stroke_width=sw, stroke_fill=stroke)


def shade(colour, f):
    return tuple(max(0, min(255, int(c * f))) for c in colour[:3]) + tuple(colour[3:4] or (255,))


def hue(seed, s=0.55, v=0.85):
    r, g, b = colorsys.hsv_to_rgb((seed * 0.618034) % 1.0, s, v)
    return (int(r * 255), int(g * 255), int(b * 255), 255)


def rounded(draw, box, radius, fill, outline=None, width=2):
    x0, y0, x1, y1 = box
    radius = max(0, min(radius, (x1 - x0) // 2, (y1 - y0) // 2))
    draw.rounded_rectangle(box, radius, fill=fill, outline=outline, width=width if outline else 0)


def draw(want):
    w, h = want.size
    w, h = max(1, int(w)), max(1, int(h))
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    kind, e = want.kind, want.extra
    r = max(4, min(w, h) // 6)
    if kind == "plate":
        rounded(d, (0, 0, w - 1, h - 1), e.get("radius", r), tuple(e.get("fill", PLATE)), tuple(e.get("border", PLATE_BORDER)), 2)
    elif kind == "clear":
        pass
    elif kind == "shadow":
        # A soft dark ellipse: darkest under the middle, fading out to nothing at the rim.
        alpha = []
        for y in range(h):
            for x in range(w):
                dx, dy = (x + 0.5 - w / 2) / (w / 2), (y + 0.5 - h / 2) / (h / 2)
                t = max(0.0, 1.0 - (dx * dx + dy * dy) ** 0.5)
                alpha.append(int(round(150 * min(1.0, t * 1.6) ** 1.5)))
        mask = Image.new("L", (w, h))
        mask.putdata(alpha)
        img = Image.new("RGBA", (w, h), (10, 8, 14, 0))
        img.putalpha(mask)
        # A light rim, which the game tints with the fighter's side.
        t = max(2, h // 12)
        ImageDraw.Draw(img).ellipse((t, t, w - t - 1, h - t - 1), outline=(240, 240, 240, 220), width=t)
    elif kind == "quality_frame":
        colour = tuple(e["colour"]) + (255,)
        t = max(4, w // 16)
        # The selection frame lies over the icon: its outline only.
        fill = None if e.get("glow") else (24, 24, 32, 255)
        d.rounded_rectangle((0, 0, w - 1, h - 1), max(6, w // 8), fill=fill, outline=colour, width=t)
        if e.get("glow"):
            d.rounded_rectangle((t, t, w - 1 - t, h - 1 - t), max(4, w // 10), outline=colour[:3] + (120,), width=t)
    elif kind == "glow":
        for i in range(8, 0, -1):
            r2 = w / 2 * i / 8
            d.ellipse((w / 2 - r2, h / 2 - r2, w / 2 + r2, h / 2 + r2), fill=(255, 220, 140, int(18 + 4 * (8 - i))))
    elif kind == "rays":
        # Soft wedges of light from the centre, fading out well inside the inscribed circle, so that the
        # turning and stretched holders never sweep an edge or a corner across the screen.
        import math
        cx, cy, reach = w / 2, h / 2, min(w, h) / 2 * 0.92
        for i in range(12):
            a = 2 * math.pi * i / 12
            for k in range(10, 0, -1):
                rr = reach * k / 10
                half = math.pi / 40
                pts = [(cx, cy), (cx + rr * math.cos(a - half), cy + rr * math.sin(a - half)),
                       (cx + rr * math.cos(a + half), cy + rr * math.sin(a + half))]
                d.polygon(pts, fill=(255, 236, 170, int(6 + 5 * (10 - k))))
    elif kind == "raindrop":
        for y in range(h):
            d.line((w / 2 - 1, y, w / 2, y), fill=(220, 230, 245, int(40 + 180 * y / max(1, h - 1))))
    elif kind == "dim":
        d.rectangle((0, 0, w - 1, h - 1), fill=(0, 0, 0, 150))
    elif kind == "arrow" and e.get("right"):
        # From before to after, in the rows of the celebration pop-ups.
        d.polygon([(2, h * 0.3), (w * 0.55, h * 0.3), (w * 0.55, 2), (w - 2, h / 2), (w * 0.55, h - 3),
                   (w * 0.55, h * 0.7), (2, h * 0.7)], fill=GOLD, outline=OUTLINE, width=2)
    elif kind == "arrow":
        # Points down at what the tutorial shows.
        d.polygon([(w * 0.32, 2), (w * 0.68, 2), (w * 0.68, h * 0.45), (w - 3, h * 0.45), (w / 2, h - 3),
                   (2, h * 0.45), (w * 0.32, h * 0.45)], fill=GOLD, outline=OUTLINE, width=3)
    elif kind == "hand":
        skin, line = (255, 224, 190, 255), (90, 60, 40, 255)
        d.rounded_rectangle((w * 0.38, 2, w * 0.62, h * 0.6), w // 8, fill=skin, outline=line, width=2)
        d.rounded_rectangle((w * 0.18, h * 0.4, w * 0.86, h - 3), w // 5, fill=skin, outline=line, width=2)
    elif kind == "logo":
        if e.get("opaque"):
            gradient(img, (26, 24, 36), (8, 8, 12))
        cx = w / 2
        for sx in (-1, 1):
            d.line((cx - sx * h * 0.55, h * 0.9, cx + sx * h * 0.55, h * 0.1), fill=(230, 230, 240, 255), width=8)
        shield = [(cx - h * 0.38, h * 0.08), (cx + h * 0.38, h * 0.08), (cx + h * 0.38, h * 0.55), (cx, h * 0.94),
                  (cx - h * 0.38, h * 0.55)]
        d.polygon(shield, fill=FACTION[1] + (255,))
        d.polygon([(cx, h * 0.08), (cx + h * 0.38, h * 0.08), (cx + h * 0.38, h * 0.55), (cx, h * 0.94)],
                  fill=FACTION[2] + (255,))
        d.line(shield + [shield[0]], fill=GOLD, width=5, joint="curve")
        d.ellipse((cx - h * 0.12, h * 0.38, cx + h * 0.12, h * 0.62), fill=GOLD)
    elif kind == "field":
        rounded(d, (0, 0, w - 1, h - 1), min(10, h // 3), (16, 20, 28, 235), (120, 128, 150, 255), 2)
    elif kind == "highlight":
        rounded(d, (0, 0, w - 1, h - 1), min(12, h // 3), (255, 200, 80, 70), (255, 214, 120, 255), 3)
    elif kind == "caption":
        centre_text(d, want.words, (2, 2, w - 2, h - 2), h * 0.7, fill=tuple(e.get("colour", GOLD[:3]))[:3] + (255,))
    elif kind == "star":
        import math
        pts = []
        for i in range(10):
            a = math.pi / 2 + i * math.pi / 5
            rr = (w / 2 - 1) if i % 2 == 0 else (w / 2 - 1) * 0.45
            pts.append((w / 2 + rr * math.cos(a), h / 2 - rr * math.sin(a)))
        d.polygon(pts, fill=(70, 66, 60, 255) if e.get("empty") else GOLD, outline=OUTLINE, width=max(1, w // 20))
    elif kind == "band":
        colour = tuple(e["colour"])
        slant = min(w // 6, h)
        d.polygon([(slant, 0), (w - 1, 0), (w - 1 - slant, h - 1), (0, h - 1)], fill=colour + (235,))
        d.line((slant, 3, w - 1, 3), fill=(255, 255, 255, 160), width=max(2, h // 20))
        d.line((0, h - 4, w - 1 - slant, h - 4), fill=shade(colour + (255,), 0.5), width=max(2, h // 20))
        if want.words:
            centre_text(d, want.words, (w * 0.3, h * 0.15, w * 0.7, h * 0.85), h * 0.6)
    elif kind == "streak":
        colour = tuple(e["colour"])
        for x in range(w):
            a = int(255 * (x / max(1, w - 1)) ** 1.5)
            d.line((x, h * 0.2, x, h * 0.8), fill=colour + (a,))
    elif kind == "track":
        rounded(d, (0, 0, w - 1, h - 1), h // 2, (90, 80, 60, 255))
    elif kind == "lightning":
        pts = [(0, h / 2)]
        for i in range(1, 12):
            pts.append((w * i / 12, h * (0.15 if i % 2 else 0.85)))
        pts.append((w - 1, h / 2))
        d.line(pts, fill=(200, 230, 255, 255), width=max(3, h // 8))
        d.line(pts, fill=(255, 255, 255, 255), width=max(1, h // 20))
    elif kind == "shard":
        colour = tuple(e["colour"])
        pts = [(w * 0.05, h * 0.9), (w * 0.45, h * 0.05), (w * 0.6, h * 0.55), (w * 0.95, h * 0.2), (w * 0.7, h * 0.95)]
        if e.get("flip"):
            pts = [(w - 1 - x, y) for x, y in pts]
        d.polygon(pts, fill=colour + (230,), outline=(255, 255, 255, 200))
    elif kind == "spark":
        import math
        colour = tuple(e["colour"])
        for i in range(12):
            a = i * math.pi / 6
            d.line((w / 2, h / 2, w / 2 + (w / 2 - 2) * math.cos(a), h / 2 + (h / 2 - 2) * math.sin(a)),
                   fill=colour + (220,), width=max(2, w // 24))
        d.ellipse((w * 0.35, h * 0.35, w * 0.65, h * 0.65), fill=(255, 255, 255, 240))
    elif kind == "ring_glow":
        colour = tuple(e["colour"])
        t = max(4, w // 14)
        d.ellipse((t, t, w - t - 1, h - t - 1), outline=colour + (220,), width=t)
        d.ellipse((w * 0.3, h * 0.3, w * 0.7, h * 0.7), fill=colour + (90,))
    elif kind == "title":
        centre_text(d, want.words, (2, 2, w - 2, h - 2), h * 0.7, fill=GOLD)
    elif kind == "badge":
        rounded(d, (0, 0, w - 1, h - 1), h // 2, e["colour"] + (255,), (255, 255, 255, 200), 1)
        centre_text(d, want.words, (4, 2, w - 4, h - 2), h * 0.65)
    elif kind in ("button", "button_words"):
        state = e.get("state", "normal")
        fill = {"normal": BUTTON, "pressed": BUTTON_PRESSED, "disabled": BUTTON_DISABLED}[state]
        if e.get("shape") == "plate":
            fill = shade(PLATE, 1.2 if state == "normal" else 0.8)
        rounded(d, (0, 0, w - 1, h - 1), r, fill, BUTTON_BORDER if state != "disabled" else (170, 170, 170, 255), 2)
        if state != "pressed" and e.get("shape") != "plate":
            d.line((r, 4, w - r, 4), fill=(255, 255, 255, 90), width=2)
        if want.words:
            centre_text(d, want.words, (6, 4, w - 6, h - 4), h * 0.55)
    elif kind == "round_icon":
        state = e.get("state", "normal")
        fill = BUTTON_PRESSED if state == "pressed" else shade(PLATE, 1.0)
        d.ellipse((2, 2, w - 3, h - 3), fill=fill, outline=BUTTON_BORDER, width=3)
        centre_text(d, want.words, (w * 0.2, h * 0.2, w * 0.8, h * 0.8), h * 0.5, fill=GOLD)
    elif kind == "function":
        colour = hue(want.seed, 0.5, 0.75)
        if e.get("pressed"):
            colour = shade(colour, 0.7)
        d.ellipse((2, 2, w - 3, h - 3), fill=colour, outline=(255, 240, 200, 255), width=3)
        d.ellipse((w * 0.18, h * 0.12, w * 0.82, h * 0.5), fill=shade(colour, 1.25))
        if want.words:
            centre_text(d, want.words, (6, h * 0.3, w - 6, h * 0.75), h * 0.32)
    elif kind == "portrait_round":
        d.ellipse((2, 2, w - 3, h - 3), fill=(60, 52, 70, 255), outline=GOLD, width=4)
        silhouette(d, (w * 0.2, h * 0.15, w * 0.8, h * 0.9), (210, 200, 220) if not e.get("pressed") else (160, 150, 170))
    elif kind == "plus":
        fill = (60, 170, 80, 255) if not e.get("pressed") else (40, 120, 56, 255)
        d.ellipse((1, 1, w - 2, h - 2), fill=fill, outline=(230, 255, 230, 255), width=2)
        t = max(2, w // 8)
        d.rectangle((w // 2 - t // 2, h * 0.22, w // 2 + (t - 1) // 2, h * 0.78), fill=(255, 255, 255, 255))
        d.rectangle((w * 0.22, h // 2 - t // 2, w * 0.78, h // 2 + (t - 1) // 2), fill=(255, 255, 255, 255))
    elif kind == "coin":
        what = e.get("what", "")
        colour = {"chaopiao": (110, 200, 110), "zuanshi": (110, 200, 255), "tili": (255, 170, 60)}.get(what, (220, 200, 90))
        if what == "zuanshi":
            d.polygon([(w / 2, 2), (w - 3, h * 0.4), (w / 2, h - 3), (2, h * 0.4)], fill=colour + (255,),
                      outline=(255, 255, 255, 255))
        elif what == "tili":
            d.polygon([(w * 0.58, 2), (w * 0.2, h * 0.55), (w * 0.48, h * 0.55), (w * 0.4, h - 2),
                       (w * 0.82, h * 0.42), (w * 0.54, h * 0.42)], fill=colour + (255,), outline=(255, 255, 255, 255))
        else:
            d.rounded_rectangle((2, h * 0.2, w - 3, h * 0.8), 4, fill=colour + (255,), outline=(255, 255, 255, 255), width=2)
            d.rounded_rectangle((w * 0.2, h * 0.32, w * 0.8, h * 0.68), 2, outline=(255, 255, 255, 200), width=1)
    elif kind == "chapter_picture":
        # An opaque card: the chapter's sky over its skyline, in a gold frame.
        n = int(e.get("chapter", 1))
        top = hue(n * 37, 0.5, 0.5)
        scene = Image.new("RGBA", (w, h))
        gradient(scene, top, hue(n * 37 + 11, 0.55, 0.16))
        sd = ImageDraw.Draw(scene)
        sd.ellipse((w * 0.6, h * 0.1, w * 0.82, h * 0.1 + w * 0.22), fill=(250, 236, 200, 255))
        motif(sd, w, h, n * 7919, top)
        mask = Image.new("L", (w, h), 0)
        ImageDraw.Draw(mask).rounded_rectangle((0, 0, w - 1, h - 1), r, fill=255)
        img.paste(scene, (0, 0), mask)
        d.rounded_rectangle((1, 1, w - 2, h - 2), r, outline=GOLD, width=max(3, w // 40))
    elif kind == "stage_head":
        # A monster's head on a round plate; each look its own colour and horns.
        look = int(e.get("look", 1))
        colour = hue(look * 53, 0.55, 0.75)[:3]
        d.ellipse((w * 0.12, h * 0.06, w * 0.88, h * 0.94), fill=(30, 26, 40, 255), outline=GOLD, width=3)
        d.ellipse((w * 0.3, h * 0.24, w * 0.7, h * 0.86), fill=colour + (255,), outline=OUTLINE, width=2)
        for sx in (-1, 1):
            cx = w / 2 + sx * w * 0.16
            d.polygon([(cx - w * 0.05, h * 0.34), (cx + sx * w * 0.1, h * (0.1 + 0.03 * look)),
                       (cx + w * 0.05, h * 0.32)], fill=shade(colour + (255,), 0.6))
            d.ellipse((cx - w * 0.045 - sx * w * 0.03, h * 0.46, cx + w * 0.045 - sx * w * 0.03, h * 0.58),
                      fill=(255, 236, 120, 255))
        d.rectangle((w * 0.4, h * 0.68, w * 0.6, h * 0.72), fill=OUTLINE)
    elif kind == "chest":
        wood, band = (150, 92, 44, 255), GOLD
        if e.get("open"):
            d.rectangle((w * 0.16, h * 0.12, w * 0.84, h * 0.4), fill=shade(wood, 0.7), outline=OUTLINE, width=2)
            d.rectangle((w * 0.12, h * 0.42, w * 0.88, h * 0.9), fill=wood, outline=OUTLINE, width=2)
            d.rectangle((w * 0.18, h * 0.44, w * 0.82, h * 0.52), fill=(40, 26, 16, 255))
        else:
            d.rounded_rectangle((w * 0.12, h * 0.16, w * 0.88, h * 0.5), 10, fill=shade(wood, 1.1), outline=OUTLINE,
                                width=2)
            d.rectangle((w * 0.12, h * 0.46, w * 0.88, h * 0.9), fill=wood, outline=OUTLINE, width=2)
        for x in (0.26, 0.74):
            d.rectangle((w * (x - 0.04), h * (0.42 if e.get("open") else 0.16), w * (x + 0.04), h * 0.9), fill=band)
        d.rounded_rectangle((w * 0.43, h * 0.42, w * 0.57, h * 0.62), 3, fill=band, outline=OUTLINE, width=2)
    elif kind == "background":
        top = hue(want.seed, 0.45, 0.42)
        gradient(img, top, hue(want.seed + 7, 0.5, 0.2))
        motif(d, w, h, want.seed, top)
        if want.words:
            centre_text(d, want.words, (w * 0.3, h * 0.02, w * 0.7, h * 0.1), 28, fill=(255, 255, 255, 70),
                        stroke=(0, 0, 0, 0))
    elif kind == "scenery":
        scenery(d, w, h, e.get("prop", "crates"), want.seed)
    elif kind == "bar_frame":
        rounded(d, (0, 0, w - 1, h - 1), h // 2, None if e.get("hollow") else (20, 22, 30, 230), PLATE_BORDER, 2)
    elif kind == "bar_fill":
        colour = tuple(e["colour"]) if "colour" in e else (210, 50, 50) if h <= 14 else (240, 180, 60)
        rounded(d, (0, 0, w - 1, h - 1), h // 2, colour + (255,))
        d.line((h // 2, h // 3, w - h // 2, h // 3), fill=(255, 255, 255, 110), width=max(1, h // 5))
    elif kind == "ring":
        t = max(3, w // 12)
        d.ellipse((t, t, w - t - 1, h - t - 1), outline=(255, 220, 140, 230), width=t)
        d.arc((t, t, w - t - 1, h - t - 1), 300, 360, fill=(255, 255, 255, 255), width=t)
    elif kind in ("head", "card", "half"):
        colour = e.get("colour", (150, 150, 160))
        quality_frame = QUALITY[(want.seed % 5)] if kind == "head" else (220, 200, 150)
        rounded(d, (0, 0, w - 1, h - 1), r, shade(colour + (255,), 0.45), quality_frame + (255,), max(2, w // 24))
        edge = max(2, w // 24)
        if kind == "card" and want.words:
            # A card's name on a dark band over the figure: the tiles and the battle's portraits put
            # their stars along the bottom.
            band = 0.22
            silhouette(d, (w * 0.18, h * (band + 0.04), w * 0.82, h * 0.95),
                       shade(colour, 1.3 if not e.get("alt") else 0.9)[:3])
            d.rectangle((edge, edge, w - 1 - edge, h * band), fill=(0, 0, 0, 150))
            centre_text(d, want.words, (4, edge, w - 4, h * band), h * 0.15)
            return img
        band = 0.8 if kind != "head" else 0.74
        figure_box = (w * 0.18, h * 0.1, w * 0.82, h * (band if want.words else 0.95))
        silhouette(d, figure_box, shade(colour, 1.3 if not e.get("alt") else 0.9)[:3])
        if want.words:
            # The name on a dark band under the figure.
            d.rectangle((edge, h * band, w - 1 - edge, h - 1 - edge), fill=(0, 0, 0, 150))
            words = want.words if kind != "head" else want.words[-3:]
            centre_text(d, words, (4, h * band, w - 4, h - 2 - edge), h * (0.1 if kind != "head" else 0.2))
    elif kind == "fighter":
        colour = e.get("colour", (150, 150, 160))
        silhouette(d, (w * 0.1, h * 0.05, w * 0.9, h * 0.86), shade(colour, 1.0 if not e.get("alt") else 0.7)[:3],
                   outline=(255, 255, 255, 220))
        d.ellipse((w * 0.15, h * 0.88, w * 0.85, h - 1), fill=(0, 0, 0, 90))
        if want.words:
            centre_text(d, want.words, (2, h * 0.45, w - 2, h * 0.62), w * 0.16)
    elif kind == "prison":
        # The house's two floors: stone walls with barred windows, a walkway under each row of rooms
        # (the rooms stand at 150 and 450 from the bottom).
        gradient(img, (58, 54, 62), (22, 20, 26))
        for row in range(0, h, 40):
            off = 0 if (row // 40) % 2 == 0 else 40
            for x in range(-off, w, 80):
                d.rectangle((x + 1, row + 1, x + 78, row + 38), outline=(74, 70, 80, 255), width=1)
        for base in (150, 450):
            y = h - base
            d.rectangle((0, y - 4, w - 1, y + 22), fill=(88, 72, 56, 255), outline=(130, 108, 80, 255), width=2)
            for x in range(310, w, 190):
                d.rectangle((x, y - 150, x + 70, y - 70), fill=(16, 14, 20, 255), outline=(120, 116, 128, 255), width=3)
                for bx in range(x + 12, x + 70, 14):
                    d.line((bx, y - 150, bx, y - 70), fill=(120, 116, 128, 255), width=3)
    elif kind == "chest":
        colour = tuple(e["colour"])
        d.rounded_rectangle((w * 0.08, h * 0.38, w * 0.92, h - 2), 6, fill=colour + (255,), outline=OUTLINE, width=2)
        d.rounded_rectangle((w * 0.05, h * 0.12, w * 0.95, h * 0.45), 10, fill=shade(colour + (255,), 1.25),
                            outline=OUTLINE, width=2)
        d.rectangle((w * 0.44, h * 0.32, w * 0.56, h * 0.58), fill=GOLD, outline=OUTLINE, width=2)
    elif kind == "wreck":
        # A beaten enemy: its figure fallen flat, smoke above it.
        colour = tuple(e["colour"])
        d.ellipse((w * 0.05, h * 0.7, w * 0.95, h - 1), fill=(0, 0, 0, 100))
        d.rounded_rectangle((w * 0.12, h * 0.5, w * 0.88, h * 0.82), h // 6, fill=shade(colour + (255,), 0.6),
                            outline=(230, 230, 230, 200), width=2)
        d.ellipse((w * 0.72, h * 0.44, w * 0.94, h * 0.74), fill=shade(colour + (255,), 0.7), outline=(230, 230, 230, 200))
        for i, (cx, cy) in enumerate(((0.3, 0.3), (0.5, 0.18), (0.68, 0.3))):
            rr = h * (0.12 + 0.03 * i)
            d.ellipse((w * cx - rr, h * cy - rr, w * cx + rr, h * cy + rr), fill=(150, 150, 150, 150))
    elif kind == "name_tag":
        centre_text(d, want.words, (0, 0, w, e.get("strip", h)), e.get("font", h * 0.8))
    elif kind == "tomb":
        d.rounded_rectangle((w * 0.22, h * 0.15, w * 0.78, h * 0.9), w // 4, fill=(120, 120, 130, 255),
                            outline=(220, 220, 230, 255), width=2)
        d.rectangle((w * 0.46, h * 0.3, w * 0.54, h * 0.65), fill=(60, 60, 70, 255))
        d.rectangle((w * 0.34, h * 0.4, w * 0.66, h * 0.47), fill=(60, 60, 70, 255))
    elif kind in ("item", "equip", "skill"):
        icon(d, w, h, want, kind)
    elif kind == "pedestal":
        # A lit disc seen from the side, for a figure to stand on.
        for i in range(6, 0, -1):
            f = i / 6
            d.ellipse((w / 2 - w / 2 * f, h / 2 - h / 2 * f, w / 2 + w / 2 * f, h / 2 + h / 2 * f),
                      fill=(120, 200, 255, int(30 + 20 * (6 - i))))
    elif kind == "star":
        c, ro, ri = (w - 1) / 2, w / 2 - 1, w / 5
        pts = []
        for i in range(10):
            a = 3.14159265 / 2 + i * 3.14159265 / 5
            rad = ro if i % 2 == 0 else ri
            pts.append((c + rad * math.cos(a), c - rad * math.sin(a)))
        d.polygon(pts, fill=GOLD, outline=OUTLINE)
    elif kind == "badge_round":
        d.ellipse((0, 0, w - 1, h - 1), fill=e["colour"] + (255,), outline=(255, 255, 255, 255), width=2)
    elif kind == "effect":
        k, count = e.get("k", 0), e.get("count", 1)
        colour = hue(want.seed)
        radius = 4 + (w / 2 - 8) * (k + 1) / max(count, 1)
        c = (w - 1) / 2
        d.ellipse((c - radius, c - radius, c + radius, c + radius), fill=colour[:3] + (160,),
                  outline=colour[:3] + (255,), width=2)
    elif kind == "pedestal":
        colour = e.get("colour", (200, 200, 200))
        top = h * (0.55 if not e.get("flat") else 0.2)
        for i in range(6, 0, -1):
            f = i / 6
            d.ellipse((w / 2 - w / 2 * f, top + (h - top) / 2 * (1 - f), w / 2 + w / 2 * f, h - 1 - (h - top) / 2 * (1 - f)),
                      fill=tuple(colour) + (int(40 + 20 * (6 - i)),))
    elif kind == "home_picture":
        colour = tuple(e.get("colour", (150, 150, 160)))
        d.rounded_rectangle((w * 0.08, h * 0.28, w * 0.92, h - 2), r, fill=shade(colour + (255,), 0.6),
                            outline=colour + (255,), width=3)
        d.polygon([(w * 0.02, h * 0.32), (w / 2, 2), (w * 0.98, h * 0.32)], fill=colour + (255,),
                  outline=shade(colour + (255,), 1.4), width=2)
        d.rounded_rectangle((w * 0.36, h * 0.56, w * 0.64, h - 4), 8, fill=(30, 24, 30, 255),
                            outline=GOLD, width=2)
        if want.words:
            centre_text(d, want.words, (6, h * 0.34, w - 6, h * 0.52), h * 0.11)
    elif kind == "cup":
        body = (235, 230, 220, 255) if not e.get("pressed") else (190, 184, 172, 255)
        d.ellipse((w * 0.05, h * 0.78, w * 0.95, h - 2), fill=(200, 190, 170, 255), outline=(120, 100, 80, 255), width=2)
        d.rounded_rectangle((w * 0.18, h * 0.3, w * 0.72, h * 0.86), 12, fill=body, outline=(120, 100, 80, 255), width=3)
        d.arc((w * 0.6, h * 0.4, w * 0.9, h * 0.7), 270, 90, fill=(120, 100, 80, 255), width=5)
    elif kind == "coffee":
        d.ellipse((0, 0, w - 1, h - 1), fill=(110, 66, 36, 255), outline=(70, 40, 20, 255), width=2)
    elif kind == "smoke":
        for i in range(8, 0, -1):
            rr = w / 2 * i / 8
            d.ellipse((w / 2 - rr, h / 2 - rr, w / 2 + rr, h / 2 + rr), fill=(255, 255, 255, int(10 + 6 * (8 - i))))
    elif kind == "corner":
        d.pieslice((0, 0, w * 2, h * 2), 180, 270, fill=(30, 34, 48, 220), outline=PLATE_BORDER, width=3)
    elif kind == "chevron":
        d.polygon([(w * 0.3, h * 0.15), (w * 0.75, h / 2), (w * 0.3, h * 0.85)], fill=GOLD, outline=OUTLINE, width=2)
    elif kind == "marker":
        rounded(d, (0, 0, w - 1, h - 1), h // 3, (60, 64, 84, 235), PLATE_BORDER, 2)
        d.line((w * 0.25, h * 0.35, w * 0.75, h * 0.35), fill=GOLD, width=3)
    elif kind == "emblem":
        colour = QUALITY[(e.get("level", 1) + 1) % len(QUALITY)]
        shield = [(w * 0.15, h * 0.1), (w * 0.85, h * 0.1), (w * 0.85, h * 0.55), (w / 2, h * 0.92), (w * 0.15, h * 0.55)]
        d.polygon(shield, fill=colour + (255,), outline=(255, 255, 255, 255))
        d.ellipse((w * 0.36, h * 0.26, w * 0.64, h * 0.54), fill=shade(colour + (255,), 0.6), outline=GOLD, width=2)
        d.line((w / 2, h * 0.12, w / 2, h * 0.9), fill=(255, 255, 255, 90), width=2)
        if want.seed % 2 == 0:
            d.line((w * 0.2, h * 0.4, w * 0.8, h * 0.4), fill=(255, 255, 255, 90), width=2)
    elif kind == "vip_badge":
        fill = shade(PLATE, 1.2 if not e.get("pressed") else 0.8)
        rounded(d, (0, 0, w - 1, h - 1), h // 3, fill, BUTTON_BORDER, 2)
        centre_text(d, want.words, (4, 4, w * 0.52, h - 4), h * 0.5, fill=GOLD)
    elif kind == "price_plate":
        rounded(d, (0, 0, w - 1, h - 1), h // 2, PLATE, PLATE_BORDER, 2)
        d.polygon([(h * 0.9, 5), (h * 1.5, h * 0.4), (h * 0.9, h - 5), (h * 0.3, h * 0.4)], fill=(110, 200, 255, 255),
                  outline=(255, 255, 255, 255))
        centre_text(d, "需要", (h * 1.6, 2, w * 0.5, h - 2), h * 0.5)
    elif kind == "dot":
        d.ellipse((1, 1, w - 2, h - 2), fill=(230, 40, 40, 255), outline=(255, 255, 255, 255), width=2)
    elif kind == "charmap":
        cw, ch = e["cell"]
        for i, c in enumerate(want.words):
            centre_text(d, c, (i * cw, 0, (i + 1) * cw, ch), ch * 0.95, fill=GOLD)
    else:
        rounded(d, (0, 0, w - 1, h - 1), r, PLATE, PLATE_BORDER, 2)
    return img


# Battlefield pieces: what a piece shows follows its file name; the street's numbered foreground
# pieces take turns among the street props. Sizes fit the prop, so that little clear space is drawn.
PROP_SIZES = {"bush": (190, 110), "bins": (150, 120), "bench": (200, 100), "crates": (170, 120),
              "hydrant": (90, 120), "lamp": (80, 300), "light": (360, 240), "fog": (640, 150),
              "window": (220, 180), "car": (240, 160), "manhole": (240, 160), "barrier": (240, 160),
              "fire": (240, 160), "train": (600, 220)}
STREET_PROPS = ["bush", "bins", "bench", "crates", "hydrant", "bush", "bins", "bench", "crates", "hydrant", "bush",
                "bins"]


def scenery_prop(name):
    low = os.path.basename(name).lower()
    for key, prop in (("policecar", "car"), ("welllid", "manhole"), ("roadblock", "barrier"), ("fire", "fire"),
                      ("train", "train"), ("fog", "fog"), ("mist", "fog"), ("smoke", "fog"), ("lamp", "lamp"),
                      ("light", "light"), ("window", "window")):
        if key in low:
            return prop
    m = re.search(r"_(\d+)\.\w+$", low)
    return STREET_PROPS[(int(m.group(1)) - 1) % len(STREET_PROPS)] if m else "crates"


def scenery(d, w, h, prop, seed):
    """A piece of a battlefield, drawn solid with a dark outline so it reads as a thing in the scene;
    only what is itself hazy (fog, light, fire's glow) is see-through."""
    line = (20, 18, 24, 255)
    tone = hue(seed, 0.35, 0.55)
    if prop == "bush":
        green = (46, 98, 60, 255)
        for i, (cx, cy, rr) in enumerate(((0.25, 0.62, 0.3), (0.5, 0.5, 0.36), (0.75, 0.62, 0.3))):
            d.ellipse((w * (cx - rr * 0.75), h * (cy - rr), w * (cx + rr * 0.75), h * (cy + rr) + 10),
                      fill=shade(green, 1.0 + 0.15 * i), outline=line, width=2)
        d.rectangle((w * 0.08, h * 0.86, w * 0.92, h - 1), fill=(40, 34, 30, 255), outline=line, width=2)
    elif prop == "bins":
        for i, x0 in enumerate((0.04, 0.52)):
            body = shade((60, 110, 90, 255) if i == 0 else (70, 80, 120, 255), 1.0)
            d.polygon([(w * (x0 + 0.02), h * 0.3), (w * (x0 + 0.42), h * 0.3), (w * (x0 + 0.38), h - 2),
                       (w * (x0 + 0.06), h - 2)], fill=body, outline=line)
            d.rectangle((w * x0, h * 0.2, w * (x0 + 0.44), h * 0.3), fill=shade(body, 1.3), outline=line, width=2)
            for k in range(3):
                x = w * (x0 + 0.12 + k * 0.1)
                d.line((x, h * 0.4, x, h * 0.88), fill=shade(body, 0.7), width=3)
    elif prop == "bench":
        wood = (130, 86, 50, 255)
        d.rectangle((w * 0.05, h * 0.18, w * 0.95, h * 0.34), fill=wood, outline=line, width=2)
        d.rectangle((w * 0.05, h * 0.48, w * 0.95, h * 0.6), fill=shade(wood, 1.15), outline=line, width=2)
        for x in (0.12, 0.84):
            d.rectangle((w * x, h * 0.34, w * (x + 0.04), h - 2), fill=(50, 50, 58, 255), outline=line)
    elif prop == "crates":
        wood = (150, 110, 62, 255)
        for x0, y0, x1, y1 in ((0.02, 0.42, 0.5, 0.99), (0.5, 0.42, 0.98, 0.99), (0.24, 0.02, 0.72, 0.42)):
            box = (w * x0, h * y0, w * x1, h * y1 - 1)
            d.rectangle(box, fill=wood, outline=line, width=2)
            d.line((box[0], box[1], box[2], box[3]), fill=shade(wood, 0.7), width=4)
            d.rectangle((box[0] + 6, box[1] + 6, box[2] - 6, box[3] - 6), outline=shade(wood, 0.75), width=2)
    elif prop == "hydrant":
        red = (190, 40, 36, 255)
        d.rectangle((w * 0.28, h * 0.3, w * 0.72, h * 0.92), fill=red, outline=line, width=2)
        d.ellipse((w * 0.26, h * 0.12, w * 0.74, h * 0.44), fill=shade(red, 1.15), outline=line, width=2)
        d.rectangle((w * 0.08, h * 0.46, w * 0.92, h * 0.58), fill=shade(red, 0.85), outline=line, width=2)
        d.rectangle((w * 0.18, h * 0.9, w * 0.82, h - 2), fill=shade(red, 0.7), outline=line, width=2)
    elif prop == "lamp":
        d.rectangle((w * 0.44, h * 0.12, w * 0.56, h - 2), fill=(50, 54, 62, 255), outline=line)
        d.polygon([(w * 0.2, h * 0.12), (w * 0.8, h * 0.12), (w * 0.66, 2), (w * 0.34, 2)], fill=(60, 64, 72, 255),
                  outline=line)
        d.ellipse((w * 0.3, h * 0.1, w * 0.7, h * 0.18), fill=(255, 226, 150, 255))
    elif prop == "light":
        for i in range(10, 0, -1):
            f = i / 10
            d.polygon([(w / 2 - w * 0.08, 0), (w / 2 + w * 0.08, 0), (w / 2 + w / 2 * f, h * f),
                       (w / 2 - w / 2 * f, h * f)], fill=(255, 230, 160, int(6 + 5 * (10 - i))))
    elif prop == "fog":
        for k in range(7):
            cx = w * (0.1 + 0.13 * k + 0.03 * ((seed >> k) % 3))
            for i in range(5, 0, -1):
                rw, rh = w * 0.12 * i / 5, h * 0.4 * i / 5
                d.ellipse((cx - rw, h / 2 - rh, cx + rw, h / 2 + rh), fill=(210, 215, 225, 10 + 4 * (5 - i)))
    elif prop == "window":
        frame = (70, 56, 44, 255)
        d.rectangle((0, 0, w - 1, h - 1), fill=frame, outline=line, width=3)
        for col in range(2):
            for row in range(2):
                x0, y0 = 12 + col * (w - 18) / 2, 12 + row * (h - 18) / 2
                d.rectangle((x0, y0, x0 + (w - 18) / 2 - 10, y0 + (h - 18) / 2 - 10), fill=(90, 120, 150, 255),
                            outline=line, width=2)
    elif prop == "car":
        body = (40, 48, 80, 255)
        d.rounded_rectangle((w * 0.04, h * 0.45, w * 0.96, h * 0.8), 14, fill=body, outline=line, width=2)
        d.polygon([(w * 0.24, h * 0.46), (w * 0.34, h * 0.24), (w * 0.68, h * 0.24), (w * 0.8, h * 0.46)],
                  fill=shade(body, 1.2), outline=line)
        d.rectangle((w * 0.37, h * 0.28, w * 0.65, h * 0.44), fill=(120, 150, 180, 255), outline=line)
        d.rectangle((w * 0.42, h * 0.16, w * 0.5, h * 0.24), fill=(220, 40, 40, 255), outline=line)
        d.rectangle((w * 0.5, h * 0.16, w * 0.58, h * 0.24), fill=(50, 90, 230, 255), outline=line)
        d.rectangle((w * 0.06, h * 0.58, w * 0.94, h * 0.62), fill=(230, 230, 235, 255))
        for x in (0.22, 0.78):
            d.ellipse((w * x - 22, h * 0.66, w * x + 22, h * 0.66 + 44), fill=(24, 24, 28, 255), outline=line)
            d.ellipse((w * x - 9, h * 0.66 + 13, w * x + 9, h * 0.66 + 31), fill=(120, 120, 130, 255))
    elif prop == "manhole":
        d.ellipse((w * 0.15, h * 0.5, w * 0.85, h * 0.92), fill=(58, 58, 64, 255), outline=line, width=3)
        d.ellipse((w * 0.22, h * 0.56, w * 0.78, h * 0.86), outline=(90, 90, 98, 255), width=3)
        for k in range(3):
            y = h * (0.64 + 0.07 * k)
            d.line((w * 0.3, y, w * 0.7, y), fill=(90, 90, 98, 255), width=3)
    elif prop == "barrier":
        for x in (0.16, 0.8):
            d.rectangle((w * x, h * 0.42, w * x + 12, h - 2), fill=(60, 60, 66, 255), outline=line)
        d.rectangle((w * 0.06, h * 0.34, w * 0.94, h * 0.58), fill=(240, 240, 236, 255), outline=line, width=2)
        for k in range(6):
            x = w * (0.06 + 0.15 * k)
            d.polygon([(x, h * 0.34), (x + w * 0.07, h * 0.34), (x + w * 0.12, h * 0.58), (x + w * 0.05, h * 0.58)],
                      fill=(220, 60, 40, 255))
        d.rectangle((w * 0.06, h * 0.34, w * 0.94, h * 0.58), outline=line, width=2)
    elif prop == "fire":
        for i, (col, f) in enumerate((((230, 70, 30), 1.0), ((250, 150, 40), 0.7), ((255, 230, 120), 0.4))):
            pts = []
            for k in range(9):
                x = w * (0.5 + (k - 4) / 8 * 0.4 * f)
                y = h * (0.95 - (0.75 if k % 2 == 0 else 0.45) * f * (1 - abs(k - 4) / 6))
                pts.append((x, y))
            d.polygon([(w * (0.5 - 0.22 * f), h * 0.95)] + pts + [(w * (0.5 + 0.22 * f), h * 0.95)], fill=col + (255,))
        d.rectangle((w * 0.25, h * 0.9, w * 0.75, h - 2), fill=(60, 40, 30, 255), outline=line, width=2)
    elif prop == "train":
        body = (150, 40, 40, 255)
        d.rounded_rectangle((w * 0.02, h * 0.12, w * 0.98, h * 0.86), 18, fill=body, outline=line, width=3)
        for k in range(6):
            x0 = w * (0.06 + 0.15 * k)
            d.rectangle((x0, h * 0.24, x0 + w * 0.11, h * 0.5), fill=(140, 170, 190, 255), outline=line, width=2)
        d.rectangle((w * 0.02, h * 0.6, w * 0.98, h * 0.66), fill=(230, 200, 120, 255))
        for x in (0.15, 0.3, 0.7, 0.85):
            d.ellipse((w * x - 16, h * 0.8, w * x + 16, h * 0.8 + 32), fill=(24, 24, 28, 255), outline=line)
    else:
        d.rectangle((w * 0.1, h * 0.3, w * 0.9, h - 2), fill=tone, outline=line, width=2)


def silhouette(d, box, colour, outline=None):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    fill = tuple(colour[:3]) + (255,)
    head = min(w, h) * 0.32
    cx = (x0 + x1) / 2
    d.ellipse((cx - head / 2, y0, cx + head / 2, y0 + head), fill=fill, outline=outline, width=2 if outline else 0)
    d.rounded_rectangle((x0 + w * 0.18, y0 + head * 1.05, x1 - w * 0.18, y1), max(2, int(w * 0.18)), fill=fill,
                        outline=outline, width=2 if outline else 0)


def gradient(img, top, bottom):
    w, h = img.size
    col = Image.new("RGBA", (1, h))
    for y in range(h):
        t = y / max(1, h - 1)
        col.putpixel((0, y), tuple(int(top[i] * (1 - t) + bottom[i] * t) for i in range(3)) + (255,))
    img.paste(col.resize((w, h)), (0, 0))


def motif(d, w, h, seed, top):
    """The scene's motif: a skyline of blocks with lit windows, heights following the seed, on a
    ground band."""
    x = 0
    k = seed
    base = h * 0.72
    block = shade(top, 0.55)
    lit = (255, 214, 140, 200)
    while x < w:
        k = (k * 1103515245 + 12345) & 0x7FFFFFFF
        bw = 40 + k % 90
        bh = h * (0.12 + (k >> 8) % 100 / 400)
        d.rectangle((x, base - bh, x + bw, base), fill=block)
        for wy in range(int(base - bh + 10), int(base - 12), 22):
            for wx in range(int(x + 8), int(x + bw - 12), 18):
                k = (k * 1103515245 + 12345) & 0x7FFFFFFF
                if k % 5 == 0:
                    d.rectangle((wx, wy, wx + 7, wy + 9), fill=lit)
        x += bw + 6
    d.rectangle((0, base, w, h), fill=shade(top, 0.35))
    d.line((0, base, w, base), fill=shade(top, 0.8), width=2)


ITEM_SHAPES = ["diamond", "circle", "square", "hexagon", "triangle", "star"]


def icon(d, w, h, want, kind):
    quality = want.extra.get("quality", 1)
    frame = QUALITY[max(0, min(int(quality or 0), len(QUALITY) - 1))]
    d.rounded_rectangle((0, 0, w - 1, h - 1), max(4, w // 8), fill=(30, 30, 40, 255), outline=frame + (255,),
                        width=max(3, w // 20))
    colour = hue(int(want.seed or 0) * 3 + (7 if kind == "equip" else 0) + (13 if kind == "skill" else 0))
    shape = ITEM_SHAPES[int(want.seed or 0) % len(ITEM_SHAPES)] if kind == "item" else (
        "square" if kind == "equip" else "circle")
    # The words stand at the top, so a count in the bottom corner never covers them.
    cx, cy, s = w / 2, h * 0.6, w * 0.26
    if shape == "diamond":
        d.polygon([(cx, cy - s), (cx + s, cy), (cx, cy + s), (cx - s, cy)], fill=colour)
    elif shape == "circle":
        d.ellipse((cx - s, cy - s, cx + s, cy + s), fill=colour)
    elif shape == "square":
        d.rounded_rectangle((cx - s, cy - s, cx + s, cy + s), 6, fill=colour)
    elif shape == "hexagon":
        d.regular_polygon((cx, cy, s), 6, fill=colour)
    elif shape == "triangle":
        d.regular_polygon((cx, cy, s), 3, fill=colour)
    else:
        d.regular_polygon((cx, cy, s), 5, rotation=0, fill=colour)
    if want.words:
        centre_text(d, want.words, (4, 5, w - 4, h * 0.32), h * 0.24)


# --- bitmap fonts --------------------------------------------------------------------------------------

def bmfont(want, png_name):
    """The page image and the .fnt text of a number font: small enough that six characters fit
    between a top-bar plate's icon and its "+" button."""
    size = want.extra.get("size", 20)
    f = font(size)
    colour = want.extra["colour"] + (255,)
    cells = []
    # A glyph may draw words under another character's code (the attribute font's "a" is 生命).
    glyphs = [(c, c) for c in want.words] + [tuple(g) for g in want.extra.get("glyphs", [])]
    for c, drawn in glyphs:
        l, t, r, b = f.getbbox(drawn, stroke_width=2)
        cells.append((c, r - l + 4, size + 8, l, t, drawn))
    width = sum(c[1] + 2 for c in cells)
    img = Image.new("RGBA", (width, size + 8), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    x = 0
    lines = ['info face="wqy" size=%d bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
             'padding=0,0,0,0 spacing=2,2' % size,
             "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0" % (size + 6, size, width, size + 8),
             'page id=0 file="%s"' % os.path.basename(png_name), "chars count=%d" % len(cells)]
    for c, cw, ch, l, t, drawn in cells:
        d.text((x + 2 - l, 4), drawn, font=f, fill=colour, stroke_width=2, stroke_fill=OUTLINE)
        lines.append("char id=%d x=%d y=0 width=%d height=%d xoffset=0 yoffset=0 xadvance=%d page=0 chnl=15"
                     % (ord(c), x, cw, ch, cw - 2))
        x += cw + 2
    return img, "\n".join(lines) + "\n"


# --- output -------------------------------------------------------------------------------------------

def encode(img, name):
    from io import BytesIO
    buf = BytesIO()
    if name.lower().endswith(".jpg"):
        img.convert("RGB").save(buf, "JPEG", quality=88)
    else:
        img.save(buf, "PNG", compress_level=6)
    return buf.getvalue()


def hand_made(path):
    """True when a person has put this file at its own path under res/."""
    return os.path.exists(os.path.join(RES, *path.split("/")))


def plan(cat):
    """{output path: (recipe key, producer)}: everything the generator writes."""
    out = {}
    for path, want in cat.files.items():
        if want.kind == "bmfont":
            fnt = want.extra["fnt"]
            if hand_made(fnt):
                continue
            out[path] = (want.key(), lambda want=want, path=path: bmfont(want, path)[0])
            out[fnt] = (want.key(), lambda want=want, path=path: bmfont(want, path)[1].encode("utf-8"))
            continue
        if not hand_made(path):
            out[path] = (want.key(), lambda want=want: draw(want))
    for path, data in cat.extra_files.items():
        if not hand_made(path):
            out[path] = (data.decode("utf-8"), lambda data=data: data)
    sheets = assign_sheets(cat)
    for sheet in sorted(sheets):
        if hand_made(sheet):
            continue
        names = sorted(sheets[sheet])
        texture = sheet[:-len(".plist")] + ".png" if sheet.endswith(".plist") else sheet + ".png"
        places, size = pack(names, cat.frames)
        recipe = json.dumps([size, [(n, places[n], cat.frames[n].key()) for n in names]], ensure_ascii=False)

        def sheet_image(names=names, places=places, size=size):
            img = Image.new("RGBA", size, (0, 0, 0, 0))
            for n in names:
                x, y, _w, _h = places[n]
                img.paste(draw(cat.frames[n]), (x, y))
            return img

        def atlas(names=names, places=places, texture=texture):
            frames = {n: {"x": p[0], "y": p[1], "w": p[2], "h": p[3]} for n, p in ((n, places[n]) for n in names)}
            return (json.dumps({"texture": os.path.basename(texture), "frames": frames}, ensure_ascii=False,
                               indent=1, sort_keys=True) + "\n").encode("utf-8")

        out[texture] = (recipe, sheet_image)
        out[sheet] = (recipe, atlas)
    return out


JOBS = {}


def write_one(path):
    """Draws one planned file and writes it in place atomically."""
    data = JOBS[path][1]()
    if isinstance(data, Image.Image):
        data = encode(data, path)
    target = os.path.join(OUT, *path.split("/"))
    os.makedirs(os.path.dirname(target), exist_ok=True)
    tmp = "%s.%d.tmp" % (target, os.getpid())
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, target)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--list", action="store_true", help="print every name produced (files and frames)")
    parser.add_argument("--stamp", help="file touched when the run succeeds (for the build)")
    parser.add_argument("--out", help="output folder (default: res/generated)")
    args = parser.parse_args()
    global OUT
    if args.out:
        OUT = os.path.abspath(args.out)

    cat = collect()
    jobs = plan(cat)
    if args.list:
        for path in sorted(jobs):
            print(path)
        for name in sorted(cat.frames):
            print("frame:" + name)
        return

    # Each written file's recipe sits in the manifest; a file whose recipe is unchanged is kept.
    manifest_path = os.path.join(OUT, ".manifest.json")
    try:
        manifest = load_json(manifest_path)
    except (OSError, ValueError):
        manifest = {}
    if manifest.get("") != STYLE_VERSION:
        manifest = {}
    new_manifest = {"": STYLE_VERSION}
    todo = []
    for path in sorted(jobs):
        digest = hashlib.sha1(jobs[path][0].encode("utf-8")).hexdigest()
        new_manifest[path] = digest
        if manifest.get(path) != digest or not os.path.exists(os.path.join(OUT, *path.split("/"))):
            todo.append(path)
    kept = len(jobs) - len(todo)
    global JOBS
    JOBS = jobs
    workers = min(8, os.cpu_count() or 1)
    if len(todo) > 64 and workers > 1:
        # Forked workers inherit the plan; each draws and writes whole files, so the bytes do not
        # depend on how the work is shared out.
        with multiprocessing.get_context("fork").Pool(workers) as pool:
            pool.map(write_one, todo, chunksize=16)
    else:
        for path in todo:
            write_one(path)
    written = len(todo)
    # Files of an earlier run that nothing names any more.
    removed = 0
    for path in manifest:
        if path and path not in new_manifest:
            target = os.path.join(OUT, *path.split("/"))
            if os.path.exists(target):
                os.remove(target)
                removed += 1
    os.makedirs(OUT, exist_ok=True)
    manifest_tmp = "%s.%d.tmp" % (manifest_path, os.getpid())
    with open(manifest_tmp, "w", encoding="utf-8") as f:
        json.dump(new_manifest, f, indent=0, sort_keys=True)
    os.replace(manifest_tmp, manifest_path)
    print("art: %d files written, %d unchanged, %d removed (%d frames in %d sheets)"
          % (written, kept, removed, len(cat.frames), len(assign_sheets(cat))))
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write("ok\n")


if __name__ == "__main__":
    main()
