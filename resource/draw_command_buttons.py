#!/usr/bin/python3
"""Draws the preset command buttons of the editor: resource/button_load.png, button_save.png,
button_copy.png and button_paste.png.

Each file holds two stacked images of WIDTH x HEIGHT: the button at rest on top, pressed below,
in the style of the ratio buttons.

Run with Debian's python3 and python3-cairo:  /usr/bin/python3 resource/draw_command_buttons.py
"""
import math
import os

import cairo

WIDTH = 120
HEIGHT = 34
BUTTONS = [("button_load.png", "LOAD"), ("button_save.png", "SAVE"),
           ("button_copy.png", "COPY"), ("button_paste.png", "PASTE")]


def rounded_rect(ctx, x, y, w, h, r):
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def draw_state(ctx, top, label, pressed):
    x, y, w, h = 1.5, top + 1.5, WIDTH - 3, HEIGHT - 3
    rounded_rect(ctx, x, y, w, h, 6)
    grad = cairo.LinearGradient(0, y, 0, y + h)
    if pressed:
        grad.add_color_stop_rgb(0, 0.80, 0.42, 0.08)
        grad.add_color_stop_rgb(1, 0.98, 0.66, 0.22)
    else:
        grad.add_color_stop_rgb(0, 0.33, 0.34, 0.36)
        grad.add_color_stop_rgb(1, 0.21, 0.22, 0.24)
    ctx.set_source(grad)
    ctx.fill_preserve()
    ctx.set_line_width(1.0)
    ctx.set_source_rgba(0, 0, 0, 0.9)
    ctx.stroke()
    # A thin highlight along the top edge.
    ctx.move_to(x + 6, y + 1.5)
    ctx.line_to(x + w - 6, y + 1.5)
    ctx.set_source_rgba(1, 1, 1, 0.12)
    ctx.stroke()
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    # 14 px, so that the labels are still 7 px high in the half-size window.
    ctx.set_font_size(14)
    ext = ctx.text_extents(label)
    ctx.move_to(WIDTH / 2.0 - ext.x_advance / 2.0, top + HEIGHT / 2.0 + ext.height / 2.0)
    if pressed:
        ctx.set_source_rgb(0.10, 0.08, 0.05)
    else:
        ctx.set_source_rgb(0.82, 0.82, 0.84)
    ctx.show_text(label)


def main():
    folder = os.path.dirname(os.path.abspath(__file__))
    for name, label in BUTTONS:
        surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, WIDTH, HEIGHT * 2)
        ctx = cairo.Context(surface)
        draw_state(ctx, 0, label, False)
        draw_state(ctx, HEIGHT, label, True)
        path = os.path.join(folder, name)
        surface.write_to_png(path)
        print(f"wrote {path}: {WIDTH} x {HEIGHT * 2}, at rest and pressed")


if __name__ == "__main__":
    main()
