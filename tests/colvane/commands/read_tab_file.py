"""Prints a TAB-separated text file as JSON rows, read by Python's csv module."""
import csv
import json
import sys

with open(sys.argv[1], newline="", encoding="utf-8") as f:  # strict: bytes that are not UTF-8 fail
    print(json.dumps(list(csv.reader(f, delimiter="\t"))))
