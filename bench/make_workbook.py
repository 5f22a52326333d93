#!/usr/bin/env python3
"""Writes a workbook of ROWS rows by 10 columns (formatted numbers, dates,
shared strings) as a spreadsheet program saves one, with the standard
library's zipfile: usage make_workbook.py OUT.xlsx ROWS."""
import sys
import zipfile

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
COLUMNS = "ABCDEFGHIJ"
WORDS = ["pear", "apple", "plum", "cherry", "quince", "fig", "lime", "date"]


def sheet_rows(rows):
    yield f'<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="{MAIN}"><sheetData>'
    for r in range(1, rows + 1):
        cells = []
        for c, letter in enumerate(COLUMNS):
            ref = f"{letter}{r}"
            if c % 5 == 0:
                cells.append(f'<c r="{ref}" t="s"><v>{(r + c) % len(WORDS)}</v></c>')
            elif c % 5 == 1:
                cells.append(f'<c r="{ref}" s="1"><v>{44000 + r % 3000}</v></c>')
            elif c % 5 == 2:
                cells.append(f'<c r="{ref}" s="2"><v>{(r * 37 + c) % 100000 / 100}</v></c>')
            elif c % 5 == 3:
                cells.append(f'<c r="{ref}" s="3"><v>{(r % 1000) / 1000}</v></c>')
            else:
                cells.append(f'<c r="{ref}"><v>{r * 7 + c}</v></c>')
        yield f'<row r="{r}">' + "".join(cells) + "</row>"
    yield "</sheetData></worksheet>"


def main():
    out, rows = sys.argv[1], int(sys.argv[2])
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as book:
        book.writestr("[Content_Types].xml",
                      '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                      '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
                      '<Default Extension="xml" ContentType="application/xml"/>'
                      '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
                      '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
                      '<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>'
                      '<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>'
                      "</Types>")
        book.writestr("_rels/.rels",
                      '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                      f'<Relationship Id="rId1" Type="{REL}/officeDocument" Target="xl/workbook.xml"/></Relationships>')
        book.writestr("xl/workbook.xml",
                      f'<?xml version="1.0"?><workbook xmlns="{MAIN}" xmlns:r="{REL}"><sheets>'
                      '<sheet name="Data" sheetId="1" r:id="rId1"/></sheets></workbook>')
        book.writestr("xl/_rels/workbook.xml.rels",
                      '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                      f'<Relationship Id="rId1" Type="{REL}/worksheet" Target="worksheets/sheet1.xml"/>'
                      f'<Relationship Id="rId2" Type="{REL}/styles" Target="styles.xml"/>'
                      f'<Relationship Id="rId3" Type="{REL}/sharedStrings" Target="sharedStrings.xml"/></Relationships>')
        book.writestr("xl/styles.xml",
                      f'<?xml version="1.0"?><styleSheet xmlns="{MAIN}"><numFmts count="1">'
                      '<numFmt numFmtId="164" formatCode="yyyy-mm-dd"/></numFmts>'
                      '<fonts count="1"><font/></fonts><fills count="1"><fill><patternFill patternType="none"/></fill></fills><borders count="1"><border/></borders>'
                      '<cellStyleXfs count="1"><xf/></cellStyleXfs><cellXfs count="4"><xf numFmtId="0"/>'
                      '<xf numFmtId="164" applyNumberFormat="1"/><xf numFmtId="4" applyNumberFormat="1"/>'
                      '<xf numFmtId="10" applyNumberFormat="1"/></cellXfs></styleSheet>')
        book.writestr("xl/sharedStrings.xml",
                      f'<?xml version="1.0"?><sst xmlns="{MAIN}">' + "".join(f"<si><t>{w}</t></si>" for w in WORDS) + "</sst>")
        with book.open("xl/worksheets/sheet1.xml", "w") as sheet:
            for piece in sheet_rows(rows):
                sheet.write(piece.encode())


if __name__ == "__main__":
    main()
