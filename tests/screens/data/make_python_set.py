#!/usr/bin/env python3
"""Writes python_set.scr, a screen-set file built field by field with the
struct module from the file's layout table, without the program's help.

Screen k (1 to 12): Gregorian, zero date 16 July 2055 06:00, target date
1 January (1990 + k) 06:00, a timespan of 3680 days (10 days per column)
with the target in column 184, so that the start date is 1840 days before
the target and the end date 1840 days after it. Title "Python k", wave
factor 64, downward-trending, number set 3 (Belmaro), no graph.
"""
import datetime
import struct
import sys

EPOCH = datetime.datetime(1582, 10, 15, 6, 0)  # day number 0.0


def date_record(moment):
    day_number = (moment - EPOCH) / datetime.timedelta(days=1)
    return struct.pack("<ddhhhhh", day_number, float(moment.year), moment.month,
                       moment.day, moment.hour, moment.minute, 1)


def screen_record(k):
    zero = datetime.datetime(2055, 7, 16, 6, 0)
    target = datetime.datetime(1990 + k, 1, 1, 6, 0)
    start = target - datetime.timedelta(days=1840)
    end = start + datetime.timedelta(days=3680)
    record = b"G" + b"\0"                                   # calendar, reserved
    record += date_record(target) + date_record(start)      # 2, 28
    record += date_record(end) + date_record(zero)          # 54, 80
    record += struct.pack("<dhh", 3680.0, 184, 0)           # 106 timespan, 114, 116
    record += struct.pack("<50d", *([-1.0] * 50))           # 118 tickDates
    record += b"\0" * 300                                   # 518 tickLabels
    record += struct.pack("<h", 0)                          # 818 xAxisUnit
    record += struct.pack("<20d", *([0.0] * 20))            # 820 yTickValues
    record += struct.pack("<h", 0)                          # 980 yDecimals
    record += struct.pack("<400h", *([-1] * 400))           # 982 plotY
    record += struct.pack("<hHhhhh", 0, 64, 0, 3, 0, 0)     # 1782 graphDrawn ... titleIsDefault
    record += ("Python %d" % k).encode().ljust(60, b"\0")   # 1794 title
    assert len(record) == 1854
    return record


def main(path):
    year = 2055
    header = struct.pack(">BBccBBhc", 12, 1, b"E", b"A", 16, 7, year, b"G")
    with open(path, "wb") as out:
        out.write(header)
        for k in range(1, 13):
            out.write(screen_record(k))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "python_set.scr")
