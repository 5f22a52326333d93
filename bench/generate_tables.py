#!/usr/bin/env python3
"""Writes deterministic test tables of 10 columns: table-N.skv (';'-delimited),
table-N.csv (comma-separated, every text quoted) and table-N.txt (TAB) for each
row count N, and the same rows with Russian words in windows-1251 and in UTF-8
(table-N-cp1251.skv, table-N-utf8.skv)."""
import random
import sys
from pathlib import Path

WORDS = ["pear", "apple", "plum", "cherry", "quince", "fig", "lemon", "lime", "grape", "melon",
         "kiwi", "mango", "peach", "apricot", "date", "olive"]
CITIES = ["Oslo", "Lund", "Turku", "Aarhus", "Bergen", "Uppsala", "Tampere", "Odense"]
HEADER = ["id", "fruit", "city", "price", "weight", "stock", "grade", "code", "note", "day"]


def rows(count, seed=20261215):
    rng = random.Random(seed)
    for i in range(count):
        yield [
            str(i + 1),
            rng.choice(WORDS),
            rng.choice(CITIES),
            f"{rng.randint(0, 9999) / 100:.2f}",
            str(rng.randint(1, 5000)),
            str(rng.randint(0, 999)),
            rng.choice("ABCDE"),
            f"X{rng.randint(0, 0xFFFFF):05X}",
            f"{rng.choice(WORDS)} {rng.choice(WORDS)} {rng.choice(WORDS)}",
            f"2026-{rng.randint(1, 12):02d}-{rng.randint(1, 28):02d}",
        ]


RUSSIAN = {"pear": "груша", "apple": "яблоко", "plum": "слива", "cherry": "вишня", "quince": "айва", "fig": "инжир",
           "lemon": "лимон", "lime": "лайм", "grape": "виноград", "melon": "дыня", "kiwi": "киви", "mango": "манго",
           "peach": "персик", "apricot": "абрикос", "date": "финик", "olive": "олива", "Oslo": "Осло", "Lund": "Лунд",
           "Turku": "Турку", "Aarhus": "Орхус", "Bergen": "Берген", "Uppsala": "Уппсала", "Tampere": "Тампере",
           "Odense": "Оденсе"}


def russian(cell):
    return " ".join(RUSSIAN.get(word, word) for word in cell.split(" "))


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for count in (int(n) for n in sys.argv[2:]):
        skv = out / f"table-{count}.skv"
        csv = out / f"table-{count}.csv"
        tab = out / f"table-{count}.txt"
        if not (skv.exists() and csv.exists() and tab.exists()):
            with open(skv, "w", newline="") as s, open(csv, "w", newline="") as c, open(tab, "w", newline="") as t:
                s.write(";".join(HEADER) + "\r\n")
                c.write(",".join(HEADER) + "\r\n")
                t.write("\t".join(HEADER) + "\r\n")
                for row in rows(count):
                    s.write(";".join(row) + "\r\n")
                    c.write(",".join(cell if cell.replace(".", "").isdigit() else f'"{cell}"' for cell in row) + "\r\n")
                    t.write("\t".join(row) + "\r\n")
        for encoding, suffix in (("cp1251", "cp1251"), ("utf-8", "utf8")):
            path = out / f"table-{count}-{suffix}.skv"
            if path.exists() or count > 1_000_000:
                continue
            with open(path, "w", newline="", encoding=encoding) as s:
                s.write(";".join(HEADER) + "\r\n")
                for row in rows(count):
                    s.write(";".join(russian(cell) for cell in row) + "\r\n")


if __name__ == "__main__":
    main()
