#!/usr/bin/env python3
"""Builds the shipped data set (dta/) from the raw Quran sources.

Usage: build_dataset.py [SOURCE_DIR] [OUT_DIR] [QURAN_META_DIR]

SOURCE_DIR holds arabic.txt, persian.txt, english.txt, pages.txt and
chapters.txt (default: ../shared/data/quran next to the repository);
OUT_DIR receives the data files (default: dta/ of the repository);
QURAN_META_DIR is the folder of the npm package quran-meta, whose Hafs
lists give the juz, hizb-quarter, manzil, ruku and sajda division. Without
it the division file already in OUT_DIR (else the repository's dta/) is
checked and written again unchanged.
Only the Python standard library is used, so the build needs nothing else.
"""

import os
import re
import sys
from xml.sax.saxutils import escape

CHAPTERS = 114
QURAN_PAGES = 604
VERSES = 6236

BOM = "\ufeff"
VERSE_END = "\u06dd"
PAGE_SEP = "#"
PIECE_SEP = "@"

# The app has these two tables built in; the generated page division must agree with them.
CHP_TTL_VER = [0,
    7, 286, 200, 176, 120, 165, 206, 75, 129, 109, 123, 111, 43, 52, 99, 128, 111, 110, 98, 135,
    112, 78, 118, 64, 77, 227, 93, 88, 69, 60, 34, 30, 73, 54, 45, 83, 182, 88, 75, 85,
    54, 53, 89, 59, 37, 35, 38, 29, 18, 45, 60, 49, 62, 55, 78, 96, 29, 22, 24, 13,
    14, 11, 11, 18, 12, 12, 30, 52, 52, 44, 28, 28, 20, 56, 40, 31, 50, 40, 46, 42,
    29, 19, 36, 25, 22, 17, 19, 26, 30, 20, 15, 21, 11, 8, 8, 19, 5, 8, 8, 11,
    11, 8, 3, 9, 5, 4, 7, 3, 6, 3, 5, 4, 5, 6]
CHP_STT_PGE = [0,
    1, 2, 50, 77, 106, 128, 151, 177, 187, 208, 221, 235, 249, 255, 262, 267, 282, 293, 305, 312,
    322, 332, 342, 350, 359, 367, 377, 385, 396, 404, 411, 415, 418, 428, 434, 440, 446, 453, 458,
    467, 477, 483, 489, 496, 499, 502, 507, 511, 515, 518, 520, 523, 526, 528, 531, 534, 537, 542,
    545, 549, 551, 553, 554, 556, 558, 560, 562, 564, 566, 568, 570, 572, 574, 575, 577, 578, 580,
    582, 583, 585, 586, 587, 587, 589, 590, 591, 591, 592, 593, 594, 595, 595, 596, 596, 597, 597,
    598, 598, 599, 599, 600, 600, 601, 601, 601, 602, 602, 602, 603, 603, 603, 604, 604, 604]

# Written as code points: the order of the marks matters and editors tend to reorder them.
BASMALA_WORDS = ("\u0633\u0652\u0645\u0650 \u0671\u0644\u0644\u0651\u064e\u0647\u0650 "
                 "\u0671\u0644\u0631\u0651\u064e\u062d\u0652\u0645\u064e\u0640\u0670\u0646\u0650 "
                 "\u0671\u0644\u0631\u0651\u064e\u062d\u0650\u064a\u0645\u0650 ")
BASMALA = "\u0628\u0650" + BASMALA_WORDS
BASMALA_SHADDA = "\u0628\u0651\u0650" + BASMALA_WORDS  # 95:1 and 97:1

ARABIC_DIGITS = "٠١٢٣٤٥٦٧٨٩"
PERSIAN_DIGITS = "۰۱۲۳۴۵۶۷۸۹"

TANZIL_NOTICE_SOURCE = "arabic.txt"

# Interface texts shared by several files.
PRODUCT = ("میرواله", "Mirvale")
RECITERS = [
    ("عبدالباسط عبدالصمد", "Abdul Basit Abdul Samad"),
    ("محمد صدیق منشاوی", "Mohamed Siddiq al-Minshawi"),
    ("محمود خلیل حصری", "Mahmoud Khalil al-Husary"),
]
CONTENT_SERVER = "http://127.0.0.1:47311"
RECORDINGS_SERVER = "http://127.0.0.1:47312"


REPOSITORY = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class DataError(Exception):
    pass


def digits(n, table):
    return "".join(table[int(d)] for d in str(n))


# ---------------------------------------------------------------- reading the sources

def read_lines(path):
    with open(path, encoding="utf-8", newline="") as f:
        text = f.read()
    if text.startswith(BOM):
        raise DataError(f"{path}: unexpected byte-order mark")
    if "\r" in text:
        raise DataError(f"{path}: carriage return found")
    return text.split("\n")


def read_verses(path, verse_counts):
    """Returns {chapter: [verse texts]} and checks that every verse is there once, in order."""
    verses = {c: [] for c in range(1, CHAPTERS + 1)}
    for number, line in enumerate(read_lines(path), 1):
        if not line or line.startswith("#"):
            continue
        parts = line.split("|", 2)
        if len(parts) != 3:
            raise DataError(f"{path}:{number}: expected chapter|verse|text")
        chapter, verse, text = int(parts[0]), int(parts[1]), parts[2]
        if chapter not in verses or verse != len(verses[chapter]) + 1:
            raise DataError(f"{path}:{number}: verse {chapter}:{verse} out of order")
        if not text.strip():
            raise DataError(f"{path}:{number}: empty text")
        for sep in (PIECE_SEP, PAGE_SEP):
            if sep in text:
                raise DataError(f"{path}:{number}: verse {chapter}:{verse} contains '{sep}', "
                                "which the data files use as a separator")
        if "\n" in text or "\r" in text:
            raise DataError(f"{path}:{number}: line break inside a verse")
        verses[chapter].append(text)
    for c in range(1, CHAPTERS + 1):
        if len(verses[c]) != verse_counts[c]:
            raise DataError(f"{path}: chapter {c} has {len(verses[c])} verses, "
                            f"expected {verse_counts[c]}")
    return verses


def read_chapters(path):
    chapters = []
    for number, line in enumerate(read_lines(path), 1):
        if not line:
            continue
        num, count, en, fa = line.split("|")
        if int(num) != len(chapters) + 1:
            raise DataError(f"{path}:{number}: chapter {num} out of order")
        chapters.append({"num": int(num), "ttlVer": int(count), "en": en, "fa": fa})
    if len(chapters) != CHAPTERS:
        raise DataError(f"{path}: {len(chapters)} chapters, expected {CHAPTERS}")
    counts = [0] + [c["ttlVer"] for c in chapters]
    if counts != CHP_TTL_VER:
        bad = [c for c in range(1, CHAPTERS + 1) if counts[c] != CHP_TTL_VER[c]]
        raise DataError(f"{path}: verse counts differ from the app's table for chapters {bad}")
    if sum(counts) != VERSES:
        raise DataError(f"{path}: {sum(counts)} verses in all, expected {VERSES}")
    return chapters


def read_pages(path, verse_counts):
    """Returns the list of (chapter, verse) starting each Quran page, index 0 unused."""
    starts = [None]
    for number, line in enumerate(read_lines(path), 1):
        if not line:
            continue
        page, chapter, verse = (int(x) for x in line.split("|"))
        if page != len(starts):
            raise DataError(f"{path}:{number}: page {page} out of order")
        if not (1 <= chapter <= CHAPTERS and 1 <= verse <= verse_counts[chapter]):
            raise DataError(f"{path}:{number}: no verse {chapter}:{verse}")
        if len(starts) > 1 and (chapter, verse) <= starts[-1]:
            raise DataError(f"{path}:{number}: page starts do not ascend")
        starts.append((chapter, verse))
    if len(starts) != QURAN_PAGES + 1:
        raise DataError(f"{path}: {len(starts) - 1} pages, expected {QURAN_PAGES}")
    if starts[1] != (1, 1):
        raise DataError(f"{path}: page 1 must start with 1:1")
    return starts


# ---------------------------------------------------------------- page division

def page_division(starts, verse_counts):
    """For each chapter, the last verse of the chapter on each Quran page from its first page on."""
    division = {c: [] for c in range(1, CHAPTERS + 1)}
    first_page = [0] * (CHAPTERS + 1)
    for page in range(1, QURAN_PAGES + 1):
        first = starts[page]
        nxt = starts[page + 1] if page < QURAN_PAGES else (CHAPTERS + 1, 1)
        # Chapters with verses on this page: the one that opens it up to the one that goes on
        # to the next page (or ends exactly at its foot).
        last_chapter = nxt[0] if nxt[1] > 1 else nxt[0] - 1
        for c in range(first[0], last_chapter + 1):
            if not division[c]:
                first_page[c] = page
            last = nxt[1] - 1 if c == nxt[0] else verse_counts[c]
            division[c].append(last)
    for c in range(1, CHAPTERS + 1):
        if first_page[c] != CHP_STT_PGE[c]:
            raise DataError(f"chapter {c} starts on page {first_page[c]} in pages.txt, "
                            f"but on page {CHP_STT_PGE[c]} in the app's table")
        fields = division[c]
        if fields[-1] != verse_counts[c] or any(a >= b for a, b in zip(fields, fields[1:])):
            raise DataError(f"chapter {c}: bad page division {fields}")
    return division


def chapter_pages(verses, fields):
    """Splits a chapter's verse list into its chapter pages: [(first verse number, [texts])]."""
    pages, first = [], 1
    for last in fields:
        pages.append((first, verses[first - 1:last]))
        first = last + 1
    return pages


# ---------------------------------------------------------------- the three texts

def arabic_verse(chapter, number, text):
    if number == 1 and chapter not in (1, 9):
        for basmala in (BASMALA, BASMALA_SHADDA):
            if text.startswith(basmala):
                # The basmala stands on its own line above the first verse; only the
                # space that follows it becomes a line feed.
                text = basmala[:-1] + "\n" + text[len(basmala):]
                break
        else:
            raise DataError(f"verse {chapter}:1 does not start with the basmala")
    return f"{text} {VERSE_END}{digits(number, ARABIC_DIGITS)}"


def arabic_page(chapter, first, texts):
    return " ".join(arabic_verse(chapter, first + i, t) for i, t in enumerate(texts))


def persian_page(chapter, first, texts):
    return "\n".join(f"({digits(first + i, PERSIAN_DIGITS)}) {t}" for i, t in enumerate(texts))


def english_page(chapter, first, texts):
    return "\n".join(f"({first + i}) {t}" for i, t in enumerate(texts))


def quran_text(verses, division, page_text, trailer):
    pieces = [""]
    for c in range(1, CHAPTERS + 1):
        pages = [page_text(c, first, texts)
                 for first, texts in chapter_pages(verses[c], division[c])]
        for page in pages:
            if page != page.strip() or PIECE_SEP in page:
                raise DataError(f"chapter {c}: malformed page text")
        pieces.append(PAGE_SEP.join(pages))
    # Whatever follows the closing separator is not read by the app.
    return PIECE_SEP.join(pieces) + PIECE_SEP + trailer


def tanzil_notice(source_dir):
    lines = read_lines(os.path.join(source_dir, TANZIL_NOTICE_SOURCE))
    notice = [l for l in lines if l.startswith("#")]
    if not notice or not any("Tanzil" in l for l in notice):
        raise DataError("arabic.txt: the Tanzil copyright block is missing")
    return "\n" + "\n".join(notice) + "\n"


# ---------------------------------------------------------------- chapter tables and lists

def persian_sort_key(name):
    order = "ءابپتثجچحخدذرزژسشصضطظعغفقکگلمنوهی"
    fold = {"آ": "ا", "أ": "ا", "إ": "ا", "ٱ": "ا", "ؤ": "و", "ئ": "ی", "ي": "ی", "ى": "ی",
            "ك": "ک", "ة": "ه", "ۀ": "ه"}
    primary = []
    for ch in name:
        ch = fold.get(ch, ch)
        if ch == " ":
            primary.append(0)  # word by word: a shorter first word sorts first
        elif ch in order:
            primary.append(order.index(ch) + 1)
        # marks, tatweel and ZWNJ do not take part in the order
    # آ after ا where all else is equal, then the exact spelling.
    secondary = [1 if ch == "آ" else 0 for ch in name]
    return (primary, secondary, name)


ENGLISH_ARTICLE = re.compile(r"^(?:Al|An|Ar|As|Ash|At|Az|Ad|Adh)-")


def english_sort_key(name):
    bare = ENGLISH_ARTICLE.sub("", name)
    return (re.sub(r"[^a-z]", "", bare.lower()), name)


def chapter_list_section(items):
    out = []
    for index, item in enumerate(items, 1):
        # Break the line now and then so that the list stays readable in an editor.
        out.append(("\n" if index > 1 and index % 10 == 1 else "") + item)
    return "," + ",".join(out)


def chapter_list(first, second):
    return PIECE_SEP + chapter_list_section(first) + PIECE_SEP + \
        chapter_list_section(second) + PIECE_SEP + "\n"


def chapter_lists(chapters):
    fa_items = [f"{c['num']}|{c['fa']}" for c in chapters]
    en_items = [f"{c['num']}|{c['en']}" for c in chapters]
    fa_alpha = [f"{c['num']}|{c['fa']}"
                for c in sorted(chapters, key=lambda c: (persian_sort_key(c["fa"]), c["num"]))]
    en_alpha = [f"{c['num']}|{c['en']}"
                for c in sorted(chapters, key=lambda c: (english_sort_key(c["en"]), c["num"]))]
    return chapter_list(fa_items, fa_alpha), chapter_list(en_alpha, en_items)


def chapter_names_en(chapters):
    lines = [BOM + "Chapter Name (Number)"]
    lines += [f"{c['en']} ({c['num']})" for c in chapters]
    lines += ["", "", "Con. Error", "Connecting", "Loading..."]
    return "\n".join(lines) + "\n"


def chapter_names_fa(chapters):
    lines = [BOM + "نام سوره"]
    lines += [f"سوره {c['fa']} ({digits(c['num'], PERSIAN_DIGITS)})" for c in chapters]
    lines += ["", "اتصال ناموفق", "در حال اتصال", "در حال اجرا ..."]
    return "\n".join(lines) + "\n"


def chapter_page_table(division):
    lines = ["Last verse of each chapter page"]
    lines += [",".join(str(v) for v in division[c]) for c in range(1, CHAPTERS + 1)]
    return "\n".join(lines) + "\n"


def quran_page_table(starts):
    lines = ["First verse of each Quran page: chapter and verse"]
    lines += [f"{c}|{v}" for c, v in starts[1:]]
    return "\n".join(lines) + "\n"


# ---------------------------------------------------------------- XML

class Xml:
    """Tiny pretty-printing writer; an element is (name, text) or (name, [children])."""

    @staticmethod
    def render(root, children):
        out = ['<?xml version="1.0" encoding="UTF-8"?>']
        Xml._element(out, (root, children), 0)
        return "\n".join(out) + "\n"

    @staticmethod
    def _element(out, element, depth):
        name, content = element
        pad = "    " * depth
        if isinstance(content, list):
            out.append(f"{pad}<{name}>")
            for child in content:
                Xml._element(out, child, depth + 1)
            out.append(f"{pad}</{name}>")
        else:
            out.append(f"{pad}<{name}>{escape(content)}</{name}>")


def bi(name, fa, en):
    return (name, [("fa", fa), ("en", en)])


def words_xml():
    readers = []
    for n in range(1, 6):
        readers.append((f"stn_{n}", [("fa", f"روخوان {n}"), ("en", f"Reader {n}"),
                                     ("ready", "yes" if n <= 2 else "no")]))
    reciters = [bi(f"stn_{n}", fa, en) for n, (fa, en) in enumerate(RECITERS, 1)]
    return Xml.render("word", [
        bi("ayaat", "آیات", "ver."),
        bi("az", "از", "from"),
        bi("taa", "تا", "to"),
        bi("entekhab_ayeh", "انتخاب آیه", "Select Ver. of"),
        bi("entekhab_safhe", "انتخاب صفحه قرآن", "Select Quran Page"),
        ("stn", [
            ("stnSiz", [bi("stn_s", "کوچک", "Small"), bi("stn_m", "متوسط", "Medium"),
                        bi("stn_l", "بزرگ", "Large")]),
            ("stnFar", readers),
            ("stnQry", reciters),
            ("stnAud", [bi("stn_con", "پیوسته", "Continuous"),
                        bi("stn_pge", "یک صفحه", "Single Page")]),
        ]),
    ])


def urls_xml():
    entries = [("UPDATE_ZIP", f"{CONTENT_SERVER}/upd/mirvale/ver40/"),
               ("NEWS", f"{CONTENT_SERVER}/news/NwsMV40.txt")]
    entries += [(f"SND_FA_BASE{n}", f"{RECORDINGS_SERVER}/Audio-quran/_rookhan{n}/")
                for n in range(1, 6)]
    entries += [(f"SND_AR_BASE{n}", f"{RECORDINGS_SERVER}/Audio-quran/_qaari{n}/")
                for n in range(1, 4)]
    return Xml.render("url", entries)


def home_texts_xml():
    return Xml.render("text", [
        ("exist", "yes"),
        bi("ttl", *PRODUCT),
        ("sendEmail", [("emlID", "feedback@example.org"),
                       bi("emlSub", f"{PRODUCT[0]} 4.0", f"{PRODUCT[1]} 4.0")]),
        ("website", "https://www.example.org/mirvale/"),
        ("os", [bi("Android", "آندروید", "Android"), bi("Ios", "اپل", "Apple"),
                bi("Windows", "ویندوز", "Windows"), bi("Mac", "مک", "Mac")]),
    ])


def reading_texts_xml():
    return Xml.render("text", [
        ("exist", "yes"),
        bi("ttl", *PRODUCT),
        ("player", [
            ("lockscreen", [bi("artist", "روخوان فارسی میرواله", "Mirvale Persian reader")]),
            ("sndStt", [bi("Stt", "تلاش برای اتصال...", "Try to connect..."),
                        bi("Err", "اتصال ناموفق", "Connection Failed")]),
            ("allowNativeIOS", "yes"),
            ("allowNativeAndroid", "yes"),
        ]),
        ("toast", [bi("copy", "در کلیپبورد ذخیره شد", "Copied to Clipboard")]),
        ("qry", [bi(f"n{n}", fa, en) for n, (fa, en) in enumerate(RECITERS, 1)]),
    ])


def chapter_table_xml(chapters):
    return Xml.render("quran", [("exist", "yes")] + [
        ("chp", [("num", str(c["num"])), ("fa", c["fa"]), ("en", c["en"]),
                 ("ttlVer", str(c["ttlVer"]))]) for c in chapters])


# ---------------------------------------------------------------- juz, hizb, manzil, ruku, sajda

DIVISIONS_FILE = "qrnDiv.txt"
DIVISIONS_HEADER = ("Divisions of the Hafs reading, kind|number|chapter|verse of the first verse: "
                    "j juz, q hizb quarter, m manzil, r ruku; s verse of prostration")
# kind, list in quran-meta's HafsLists.ts, count; the start lists close with the end mark 6237.
DIVISION_KINDS = [("j", "JuzList", 30), ("q", "HizbQuarterList", 240), ("m", "ManzilList", 7),
                  ("r", "RukuList", 556), ("s", "SajdaList", 15)]


def verse_of_id(verse_id, verse_counts):
    """The (chapter, verse) of a verse numbered 1 to 6236 through the whole Quran."""
    for chapter in range(1, CHAPTERS + 1):
        if verse_id <= verse_counts[chapter]:
            return chapter, verse_id
        verse_id -= verse_counts[chapter]
    raise DataError(f"verse number beyond the last verse")


def read_quran_meta(package_dir):
    """The Hafs lists of quran-meta as {list name: [verse ids]}, and the package's version."""
    import json
    with open(os.path.join(package_dir, "package.json"), encoding="utf-8") as f:
        package = json.load(f)
    if package.get("name") != "quran-meta" or package.get("license") != "MIT":
        raise DataError(f"{package_dir}: not the MIT-licensed quran-meta package")
    path = os.path.join(package_dir, "src", "lists", "HafsLists.ts")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    lists = {}
    for name in [k[1] for k in DIVISION_KINDS] + ["PageList"]:
        match = re.search(r"export const " + name + r"\b[^=]*=\s*\[([^\]]*)\]", text)
        if not match:
            raise DataError(f"{path}: no {name}")
        lists[name] = [int(x) for x in match.group(1).replace("\n", " ").split(",") if x.strip()]
    return lists, package["version"]


def divisions_from_meta(lists, starts, verse_counts):
    """The division table as {kind: [(chapter, verse)]}, checked against the page division."""
    pages = lists["PageList"]
    if pages[0] == 0:
        pages = pages[1:]
    if pages[-1] == VERSES + 1:
        pages = pages[:-1]
    if len(pages) != QURAN_PAGES:
        raise DataError(f"quran-meta: {len(pages)} pages, expected {QURAN_PAGES}")
    for page, verse_id in enumerate(pages, 1):
        if verse_of_id(verse_id, verse_counts) != starts[page]:
            raise DataError(f"quran-meta: page {page} starts at verse {verse_id}, "
                            f"the shipped page division at {starts[page]}")
    table = {}
    for kind, name, count in DIVISION_KINDS:
        ids = [i for i in lists[name] if 1 <= i <= VERSES]
        if len(ids) != count:
            raise DataError(f"quran-meta: {name} has {len(ids)} entries, expected {count}")
        table[kind] = [verse_of_id(i, verse_counts) for i in ids]
    return table


def read_divisions(path):
    """The division table of an existing division file, as {kind: [(chapter, verse)]}."""
    table = {kind: [] for kind, _, _ in DIVISION_KINDS}
    for number, line in enumerate(read_lines(path)[1:], 2):
        if not line:
            continue
        kind, n, chapter, verse = line.split("|")
        if kind not in table or int(n) != len(table[kind]) + 1:
            raise DataError(f"{path}:{number}: entry {kind}|{n} out of order")
        table[kind].append((int(chapter), int(verse)))
    return table


def check_divisions(table, verse_counts):
    for kind, name, count in DIVISION_KINDS:
        entries = table[kind]
        if len(entries) != count:
            raise DataError(f"divisions: {len(entries)} entries of kind {kind}, expected {count}")
        for chapter, verse in entries:
            if not (1 <= chapter <= CHAPTERS and 1 <= verse <= verse_counts[chapter]):
                raise DataError(f"divisions: no verse {chapter}:{verse} ({kind})")
        if any(a >= b for a, b in zip(entries, entries[1:])):
            raise DataError(f"divisions: the entries of kind {kind} do not ascend")
        if kind != "s" and entries[0] != (1, 1):
            raise DataError(f"divisions: the first entry of kind {kind} is not 1:1")
    # A juz is eight hizb quarters.
    if table["j"] != table["q"][::8]:
        raise DataError("divisions: a juz does not begin where its first hizb quarter does")


def divisions_text(table):
    lines = [DIVISIONS_HEADER]
    for kind, _, _ in DIVISION_KINDS:
        for n, (chapter, verse) in enumerate(table[kind], 1):
            lines.append(f"{kind}|{n}|{chapter}|{verse}")
    return "\n".join(lines) + "\n"


# ---------------------------------------------------------------- main

def check_output(relative, text):
    if "\r" in text:
        raise DataError(f"{relative}: carriage return in output")
    if BOM in text[1:]:
        raise DataError(f"{relative}: byte-order mark inside the text")


def write(out_dir, relative, text):
    path = os.path.join(out_dir, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(text)


def build(source_dir, out_dir, meta_dir=None):
    src = lambda name: os.path.join(source_dir, name)
    chapters = read_chapters(src("chapters.txt"))
    counts = CHP_TTL_VER
    arabic = read_verses(src("arabic.txt"), counts)
    persian = read_verses(src("persian.txt"), counts)
    english = read_verses(src("english.txt"), counts)
    starts = read_pages(src("pages.txt"), counts)
    division = page_division(starts, counts)
    sel_fa, sel_en = chapter_lists(chapters)
    if meta_dir:
        lists, _ = read_quran_meta(meta_dir)
        divisions = divisions_from_meta(lists, starts, counts)
    else:
        kept = os.path.join(out_dir, DIVISIONS_FILE)
        if not os.path.exists(kept):
            kept = os.path.join(REPOSITORY, "dta", DIVISIONS_FILE)
        divisions = read_divisions(kept)
    check_divisions(divisions, counts)

    persian_credit = ("\nPersian translation: Mahdi Elahi Ghomshei; "
                      "text from the Tanzil Project, https://tanzil.net/trans/\n")
    english_credit = ("\nEnglish translation: M. M. Pickthall (1930); "
                      "text from the Tanzil Project, https://tanzil.net/trans/\n")

    files = {
        "urls.xml": urls_xml(),
        "words.xml": words_xml(),
        "pge/hme/txt.xml": home_texts_xml(),
        "pge/shw/txt.xml": reading_texts_xml(),
        "qrnChp.xml": chapter_table_xml(chapters),
        "chpPgeVer.txt": chapter_page_table(division),
        "qrnPge.txt": quran_page_table(starts),
        "qrnChpNmeEn.txt": chapter_names_en(chapters),
        "qrnChpNmeFa.txt": chapter_names_fa(chapters),
        "sel1Fa.txt": sel_fa,
        "sel1En.txt": sel_en,
        "qrnTxtAr.txt": quran_text(arabic, division, arabic_page, tanzil_notice(source_dir)),
        "qrnTxtFa.txt": quran_text(persian, division, persian_page, persian_credit),
        "qrnTxtEn.txt": quran_text(english, division, english_page, english_credit),
        DIVISIONS_FILE: divisions_text(divisions),
    }
    for relative, text in files.items():
        check_output(relative, text)
    for relative, text in files.items():
        write(out_dir, relative, text)
    return files


def main(argv):
    repo = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    source_dir = argv[1] if len(argv) > 1 else os.path.join(repo, "..", "shared", "data", "quran")
    out_dir = argv[2] if len(argv) > 2 else os.path.join(repo, "dta")
    meta_dir = argv[3] if len(argv) > 3 else None
    if len(argv) > 4 or any(a.startswith("-") for a in argv[1:]):
        print(__doc__, file=sys.stderr)
        return 2
    try:
        files = build(os.path.normpath(source_dir), out_dir, meta_dir)
    except (DataError, OSError, ValueError) as error:
        print(f"build_dataset: {error}", file=sys.stderr)
        return 1
    print(f"build_dataset: wrote {len(files)} files to {out_dir}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
