#!/usr/bin/python3
"""Draws resource/bmp00105.png, the image strip of the ratio buttons.

Sixteen sub-images stacked top to bottom, one per lit-button pattern in the order the control
expects (sub-image s shows the combination c whose entry in the control's table is s). Each
sub-image holds four stacked buttons; button 0 (weight 1) is the lowest. The panel around the
strip carries the word RATIO, so the strip itself has no caption. Button centres sit where
the control's click zones are: 45 px above the bottom edge plus one zone per quarter of
(height - 80), so zone 4 lies 35 px below the top edge.

Run with Debian's python3 and python3-cairo:  /usr/bin/python3 tools/draw_ratio_strip.py
"""
import math
import os
import sys

import cairo

WIDTH = 132
SUB_HEIGHT = 200
# Sub-image shown for each combination 0..15.
SUB_IMAGE_OF_COMBINATION = [1, 5, 4, 11, 3, 10, 9, 12, 2, 8, 7, 14, 6, 15, 13, 0]
LABELS = ["I", "II", "III", "IV"]
BUTTON_HEIGHT = 24
BUTTON_MARGIN = 14


def zone_centre_from_top(zone):
    h = SUB_HEIGHT - 80
    return SUB_HEIGHT - (45 + zone * h / 4.0)


def rounded_rect(ctx, x, y, w, h, r):
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def draw_button(ctx, top, lit, label):
    x = BUTTON_MARGIN
    w = WIDTH - 2 * BUTTON_MARGIN
    y = top - BUTTON_HEIGHT / 2.0
    rounded_rect(ctx, x, y, w, BUTTON_HEIGHT, 5)
    grad = cairo.LinearGradient(0, y, 0, y + BUTTON_HEIGHT)
    if lit:
        grad.add_color_stop_rgb(0, 0.98, 0.66, 0.22)
        grad.add_color_stop_rgb(1, 0.80, 0.42, 0.08)
    else:
        grad.add_color_stop_rgb(0, 0.30, 0.31, 0.33)
        grad.add_color_stop_rgb(1, 0.20, 0.21, 0.23)
    ctx.set_source(grad)
    ctx.fill_preserve()
    ctx.set_line_width(1.0)
    ctx.set_source_rgba(0, 0, 0, 0.9)
    ctx.stroke()
    # Indicator lamp at the left.
    ctx.arc(x + 12, top, 4, 0, 2 * math.pi)
    ctx.set_source_rgb(1.0, 0.93, 0.75) if lit else ctx.set_source_rgb(0.12, 0.12, 0.13)
    ctx.fill()
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    # 14 px, so that the labels are still 7 px high in the half-size window.
    ctx.set_font_size(14)
    ext = ctx.text_extents(label)
    ctx.move_to(x + w / 2.0 - ext.x_advance / 2.0 + 6, top + ext.height / 2.0)
    ctx.set_source_rgb(0.10, 0.08, 0.05) if lit else ctx.set_source_rgb(0.78, 0.78, 0.80)
    ctx.show_text(label)


def draw_sub_image(ctx, index, combination):
    top = index * SUB_HEIGHT
    ctx.save()
    ctx.translate(0, top)
    ctx.rectangle(0, 0, WIDTH, SUB_HEIGHT)
    ctx.set_source_rgb(0.11, 0.115, 0.125)
    ctx.fill()
    for button in range(4):
        draw_button(ctx, zone_centre_from_top(button + 1), (combination >> button) & 1, LABELS[button])
    ctx.restore()


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "resource", "bmp00105.png")
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, WIDTH, SUB_HEIGHT * 16)
    ctx = cairo.Context(surface)
    for combination, sub_image in enumerate(SUB_IMAGE_OF_COMBINATION):
        draw_sub_image(ctx, sub_image, combination)
    surface.write_to_png(out)
    print(f"wrote {out}: {WIDTH} x {SUB_HEIGHT * 16}, 16 sub-images of {SUB_HEIGHT} px")


if __name__ == "__main__":
    main()
