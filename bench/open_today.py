#!/usr/bin/python3
"""What people write instead of hibiopen, in Python 3.

Opens the file whose name is PATTERN with today's date (YYMMDD) in place of
its '*', or yesterday's when today's is missing, with the desktop's opener,
and does not wait for it. The benchmark times it against
hibiopen 345678 PATTERN.
"""
import datetime
import os
import subprocess
import sys


def main():
    prefix, _, suffix = sys.argv[1].partition("*")
    today = datetime.date.today()
    for day in (today, today - datetime.timedelta(days=1)):
        path = prefix + day.strftime("%y%m%d") + suffix
        if not path.startswith("/"):
            path = "./" + path  # never taken for an address or an option
        if os.path.lexists(path):
            subprocess.Popen(["xdg-open", path], start_new_session=True)
            return
    print(f"no file for today or yesterday: {sys.argv[1]}", file=sys.stderr)


main()
