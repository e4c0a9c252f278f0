"""Prints a TAB-separated text file as JSON rows, read by Python's csv module."""
import csv
import json
import sys

with open(sys.argv[1], newline="") as f:
    print(json.dumps(list(csv.reader(f, delimiter="\t"))))
