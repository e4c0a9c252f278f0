"""Prints a workbook's first sheet as JSON: every row's values, the column widths, the fonts of A1 and A2,
and the number format and kind ("n" number, "s" text, "d" date) of each cell of row 2, so that a test can
check what another program reads from the file."""
import json
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
rows = [[cell for cell in row] for row in sheet.iter_rows(values_only=True)]
widths = {k: v.width for k, v in sheet.column_dimensions.items() if v.width}
def font(cell):
    f = sheet[cell].font
    return {"name": f.name, "size": f.sz, "bold": bool(f.b), "italic": bool(f.i)}
print(json.dumps({"rows": rows, "widths": widths, "a1": font("A1"), "a2": font("A2"),
                  "a1_center": sheet["A1"].alignment.horizontal, "a1_border": sheet["A1"].border.bottom.style,
                  "b2_format": sheet["B2"].number_format,
                  "row2_formats": [cell.number_format for cell in sheet[2]],
                  "row2_kinds": [("d" if cell.is_date else cell.data_type) for cell in sheet[2]]}, default=str))
