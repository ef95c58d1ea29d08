"""Writes assets/library/network_monitor.json: the parents' overlay shown while the
app-info content loads (wait, no-connection hint with retry, progress)."""

from library_json import library_path, write_symbols

F = "DejaVu Sans"
def text(name, t, x, y, w, h, size, color="#4a4a68", align="center", bold=False):
    c = {"text": {"text": t, "size": size, "color": color, "bold": bold, "align": align, "width": w, "height": h, "font": F}, "x": x, "y": y}
    if name: c["name"] = name
    return c
card = {"draw": [{"rect": [-560, -300, 1120, 600], "radius": 60, "fill": "#ffffff", "stroke": {"color": "#ffd58a", "width": 10}}]}
syms = {
  "NetworkMonitor": {"children": [
    {"name": "bg", "symbol": "NetMonBackdrop"},
    {"name": "waitView", "symbol": "NetMonWaitView"},
    {"name": "hintView", "symbol": "NetMonHintView"},
    {"name": "loadingProgressView", "symbol": "NetMonProgressView"},
    {"name": "btnClose", "symbol": "NetMonCloseButton"},
  ]},
  "NetMonBackdrop": {"children": [{"draw": [
    {"rect": [-960, -540, 1920, 1080], "fill": "#fff6e0"},
    {"circle": [-760, -380, 150], "fill": {"color": "#ffd58a", "alpha": 0.5}},
    {"circle": [740, 330, 200], "fill": {"color": "#a8e6cf", "alpha": 0.5}},
    {"circle": [700, -420, 90], "fill": {"color": "#ffaaa5", "alpha": 0.5}},
    {"circle": [-820, 430, 110], "fill": {"color": "#a0d8ef", "alpha": 0.5}}]}]},
  "NetMonCloseButton": {"children": [{"draw": [
    {"circle": [0, 0, 52], "fill": "#ff8c42", "stroke": {"color": "#ffffff", "width": 6}},
    {"line": [[-20, -20], [20, 20]], "stroke": {"color": "#ffffff", "width": 12}},
    {"line": [[20, -20], [-20, 20]], "stroke": {"color": "#ffffff", "width": 12}}]}]},
  "NetMonWaitView": {"children": [card,
    {"name": "spinner", "symbol": "NetMonSpinner", "y": -60},
    text("", "Just a moment...", -500, 80, 1000, 80, 56, bold=True),
    text("", "Connecting to the internet", -500, 170, 1000, 60, 36, color="#8a8aa0")]},
  "NetMonSpinner": {"frames": 24, "children": [
    {"draw": [{"circle": [0, -70, 18], "fill": "#ff8c42"}, {"circle": [61, -35, 16], "fill": "#ffd23f"},
              {"circle": [61, 35, 14], "fill": "#3bceac"}, {"circle": [0, 70, 12], "fill": "#0ead69"},
              {"circle": [-61, 35, 10], "fill": "#a0d8ef"}, {"circle": [-61, -35, 8], "fill": "#ffaaa5"}],
     "tween": True, "keys": [{"frame": 24, "rotation": 345}]}]},
  "NetMonHintView": {"children": [card,
    {"draw": [{"circle": [0, -170, 70], "fill": "#ffd23f"}, {"rect": [-9, -215, 18, 60], "radius": 9, "fill": "#ffffff"},
              {"circle": [0, -130, 11], "fill": "#ffffff"}]},
    text("", "No internet connection", -500, -80, 1000, 80, 56, bold=True),
    text("", "Please check the network, then try again.", -520, 10, 1040, 60, 36, color="#8a8aa0"),
    {"name": "retryBtn", "symbol": "NetMonRetryButton", "y": 170}]},
  "NetMonRetryButton": {"children": [
    {"draw": [{"rect": [-200, -55, 400, 110], "radius": 55, "fill": "#3bceac", "stroke": {"color": "#ffffff", "width": 6}}]},
    text("", "Try again", -200, -28, 400, 60, 44, color="#ffffff", bold=True)]},
  "NetMonProgressView": {"children": [card,
    text("", "Loading for parents...", -500, -220, 1000, 80, 52, bold=True),
    text("progressTxt", "0%", -200, -110, 400, 80, 60, color="#ff8c42", bold=True),
    {"name": "progressBar", "symbol": "NetMonProgressBar", "x": -420, "y": 40},
    text("loadedTxt", "", -420, 110, 410, 50, 34, color="#8a8aa0", align="right"),
    text("totalTxt", "", 10, 110, 410, 50, 34, color="#8a8aa0", align="left")]},
  # Frame n shows n per cent.
  "NetMonProgressBar": {"frames": 100, "children": [
    {"name": "track", "draw": [{"rect": [0, -24, 840, 48], "radius": 24, "fill": "#f0e6d2"}]},
    {"name": "fill", "draw": [{"rect": [0, -24, 840, 48], "radius": 24, "fill": "#0ead69"}],
     "scaleX": 0.01, "tween": True, "keys": [{"frame": 100, "scaleX": 1}]}]},
}
write_symbols(library_path("network_monitor.json"), syms)
