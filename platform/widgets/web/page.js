// The page's half of the web backend: the windows as elements of the page, the mouse into the
// layer, the layer's pixels out to the canvases and its lines of text into its pixels. The layer
// decides everything; this only shows and delivers. popups.js holds the menu, the hint and the
// error report.
var PavimoPage = (function () {
  "use strict";
  var windows = {}; // by the layer's widget
  var front = 10;
  var captured = 0; // the window that holds the mouse
  var buttons = 0; // the buttons down, as the last mouse event said
  var dragging = null;
  var hovered = 0; // the window under the pointer
  var scale = 1; // the page's pixels per game pixel, as the layer fits the windows to the viewport
  var touched = 0; // when a finger last touched a window

  var desk = PavimoPopups.desk;

  // The desk is the screen in game pixels: the whole viewport, scaled.
  function screenPoint(event) {
    var area = desk().getBoundingClientRect();
    return {
      x: Math.round((event.clientX - area.left) / scale),
      y: Math.round((event.clientY - area.top) / scale),
    };
  }

  function setScale(value) {
    scale = value;
    var style = desk().style;
    style.width = window.innerWidth / scale + "px";
    style.height = window.innerHeight / scale + "px";
    style.transform = scale === 1 ? "" : "scale(" + scale + ")";
  }

  // A finger on a window goes to the layer, which answers with mouse steps (touchStep).
  function onTouch(win, kind, event) {
    event.preventDefault();
    touched = Date.now();
    for (var i = 0; i < event.changedTouches.length; ++i) {
      var touch = event.changedTouches[i];
      _pavimo_touch(win.id, kind, touch.identifier, Math.round(touch.clientX), Math.round(touch.clientY));
    }
  }

  // A touch step as the mouse event it stands for, at a point of the viewport.
  function touchStep(id, kind, x, y) {
    var win = windows[id];
    if (!win) return;
    var at = { clientX: x, clientY: y, button: 0, buttons: 1, detail: 1, preventDefault: function () {} };
    if (kind === 0) {
      onPress(win, at);
    } else if (kind === 1) {
      at.target = document.elementFromPoint(x, y);
      onMove(at);
    } else if (kind === 2) {
      at.buttons = 0;
      onRelease(at);
    } else if (kind === 3) {
      // Let go far from every control: no click.
      at.buttons = 0;
      at.clientX = at.clientY = -1e6;
      onRelease(at);
    } else {
      at.fromTouch = true;
      onContextMenu(win, at);
    }
  }

  // A point of the canvas's own pixels; the layer maps them to the game's.
  function clientPoint(win, event) {
    var box = win.canvas.getBoundingClientRect();
    return {
      x: Math.floor(((event.clientX - box.left) * win.canvas.width) / box.width),
      y: Math.floor(((event.clientY - box.top) * win.canvas.height) / box.height),
    };
  }

  // The layer's button numbers: left, right, middle; the page's are left, middle, right.
  var kButton = { 0: 0, 1: 2, 2: 1 };

  function deliver(win, kind, event) {
    var button = kButton[event.button];
    if (button === undefined) return;
    var at = clientPoint(win, event);
    _pavimo_mouse(win.id, kind, button, at.x, at.y, event.buttons & 7);
  }

  function onPress(win, event) {
    buttons = event.buttons;
    event.preventDefault();
    PavimoPopups.closeMenu();
    if (PavimoPopups.blocked()) return;
    if (!win.enabled) {
      _pavimo_hand_over(win.id);
      return;
    }
    activate(win.id);
    var screen = screenPoint(event);
    // The second press of a double click comes as a double press, as the systems send it.
    var double = event.detail % 2 === 0;
    if (event.button === 0 && _pavimo_caption_press(win.id, screen.x, screen.y, double ? 1 : 0)) {
      dragging = win;
      return;
    }
    deliver(win, event.button === 0 && double ? 1 : 0, event);
  }

  function onMove(event) {
    buttons = event.buttons;
    if (dragging) {
      var moved = screenPoint(event);
      _pavimo_pointer(dragging.id, 0, 0, moved.x, moved.y);
      return;
    }
    var target = event.target && event.target.closest ? event.target.closest(".pavimo-window") : null;
    var win = target ? windows[target.dataset.widget] : null;
    if (!win || event.target !== win.canvas || PavimoPopups.blocked()) {
      if (windows[hovered]) _pavimo_pointer_left(hovered);
      hovered = 0;
      return;
    }
    if (hovered !== win.id && windows[hovered]) _pavimo_pointer_left(hovered);
    hovered = win.id;
    var at = clientPoint(win, event);
    var screen = screenPoint(event);
    _pavimo_pointer(win.id, at.x, at.y, screen.x, screen.y);
  }

  function onRelease(event) {
    buttons = event.buttons;
    if (dragging && event.button === 0) {
      deliver(dragging, 2, event);
      dragging = null;
      return;
    }
    var win = windows[captured];
    if (win) deliver(win, 2, event);
  }

  function onContextMenu(win, event) {
    event.preventDefault();
    // A finger's long press is the layer's to make a menu of, not the browser's.
    if (!event.fromTouch && Date.now() - touched < 1000) return;
    if (PavimoPopups.blocked() || !win.enabled) return;
    var at = clientPoint(win, event);
    var screen = screenPoint(event);
    _pavimo_context_menu(win.id, at.x, at.y, screen.x, screen.y);
  }

  function place(win, left, top) {
    win.element.style.left = left - win.frame.left + "px";
    win.element.style.top = top - win.frame.top + "px";
  }

  function activate(id) {
    var win = windows[id];
    if (!win) return;
    win.element.style.zIndex = ++front;
    for (var other in windows) {
      windows[other].element.classList.toggle("pavimo-active", windows[other] === win);
    }
  }

  function makeWindow(id, framed, width, height, caption, frame) {
    var element = document.createElement("div");
    element.className = "pavimo-window" + (framed ? " pavimo-framed" : "");
    element.dataset.widget = id;
    element.hidden = true;
    var win = { id: id, element: element, frame: frame, enabled: true, minimized: false };
    if (framed) {
      var title = document.createElement("div");
      title.className = "pavimo-title";
      title.style.height = frame.top - frame.left + "px";
      var icon = document.createElement("img");
      icon.className = "pavimo-icon";
      icon.hidden = true;
      var text = document.createElement("span");
      text.textContent = caption;
      var close = document.createElement("button");
      close.className = "pavimo-close";
      close.title = "Закрыть";
      close.textContent = "×";
      close.addEventListener("click", function () {
        if (!PavimoPopups.blocked()) _pavimo_close(id);
      });
      title.append(icon, text, close);
      title.addEventListener("mousedown", function (event) {
        if (event.button !== 0 || event.target === close || PavimoPopups.blocked()) return;
        event.preventDefault();
        activate(id);
        var screen = screenPoint(event);
        _pavimo_drag_window(id, screen.x, screen.y);
        dragging = win;
      });
      element.appendChild(title);
      win.icon = icon;
    }
    var canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    canvas.style.width = width + "px";
    canvas.style.height = height + "px";
    canvas.addEventListener("mousedown", function (event) {
      onPress(win, event);
    });
    canvas.addEventListener("contextmenu", function (event) {
      onContextMenu(win, event);
    });
    [["touchstart", 0], ["touchmove", 1], ["touchend", 2], ["touchcancel", 3]].forEach(function (entry) {
      canvas.addEventListener(entry[0], function (event) {
        onTouch(win, entry[1], event);
      }, { passive: false });
    });
    element.appendChild(canvas);
    win.canvas = canvas;
    win.context = canvas.getContext("2d", { alpha: false });
    desk().appendChild(element);
    windows[id] = win;
  }

  // Pixels of the layer's (0xAARRGGBB words) as the canvas's (red, green, blue and alpha bytes),
  // or back: the same swap of red and blue either way. A rectangle of width x height, each row of
  // the one and the other at its own stride.
  function copyPixels(from, start, fromStride, to, at, toStride, width, height) {
    for (var y = 0; y < height; ++y) {
      for (var x = 0; x < width; ++x) {
        var word = from[start + y * fromStride + x];
        to[at + y * toStride + x] = 0xff000000 | (word & 0xff00) | ((word >>> 16) & 0xff) | ((word & 0xff) << 16);
      }
    }
  }

  // A rectangle of a bitmap of the layer's, whose rows are stride pixels apart, as the canvas's.
  function imageOf(pixels, stride, area) {
    var image = new ImageData(area.width, area.height);
    copyPixels(HEAPU32, (pixels >> 2) + area.top * stride + area.left, stride,
               new Uint32Array(image.data.buffer), 0, area.width, area.width, area.height);
    return image;
  }

  // The windows whose pixels changed, each with the rectangle (left, top, right, bottom) that
  // holds the changes: each shown once after the event under way, however many changes it made.
  var waiting = new Map();
  function repaint(id, area) {
    if (!waiting.size) {
      queueMicrotask(function () {
        var changed = Array.from(waiting);
        waiting.clear();
        changed.forEach(function (entry) {
          var area = entry[1];
          _pavimo_present(entry[0], devicePixelRatio, area[0], area[1], area[2], area[3]);
        });
      });
    }
    var was = waiting.get(id);
    waiting.set(id, was ? [Math.min(was[0], area[0]), Math.min(was[1], area[1]), Math.max(was[2], area[2]), Math.max(was[3], area[3])] : area);
  }

  // The canvas text is measured and drawn on, one line at a time.
  var scratch = document.createElement("canvas").getContext("2d", { alpha: false, willReadFrequently: true });

  // A line of text over a rectangle of a bitmap of the layer's, in place: the rectangle goes onto
  // the canvas, the text is drawn over it there, and the rectangle comes back.
  function drawText(pixels, stride, area, x, y, font, color, line) {
    scratch.canvas.width = area.width;
    scratch.canvas.height = area.height;
    scratch.putImageData(imageOf(pixels, stride, area), 0, 0);
    scratch.font = font;
    scratch.fillStyle = "#" + ((color & 0xffffff) | 0x1000000).toString(16).slice(1);
    scratch.textBaseline = "top";
    scratch.fillText(line, x - area.left, y - area.top);
    copyPixels(new Uint32Array(scratch.getImageData(0, 0, area.width, area.height).data.buffer), 0,
               area.width, HEAPU32, (pixels >> 2) + area.top * stride + area.left, stride, area.width,
               area.height);
  }

  document.addEventListener("mousemove", onMove);
  document.addEventListener("mouseup", onRelease);
  window.addEventListener("blur", function () {
    if (captured) _pavimo_lose_mouse(captured);
  });
  // A rotation or a resized window: the layer fits the windows to the viewport again, once the
  // viewport has kept its new size a moment (a rotation resizes it in steps; a screenshot of the
  // whole page resizes it and back).
  var fitted = { width: window.innerWidth, height: window.innerHeight };
  var refit = 0;
  window.addEventListener("resize", function () {
    clearTimeout(refit);
    refit = setTimeout(function () {
      if (!runtimeInitialized || (fitted.width === window.innerWidth && fitted.height === window.innerHeight)) {
        return;
      }
      fitted = { width: window.innerWidth, height: window.innerHeight };
      _pavimo_viewport_changed();
    }, 250);
  });

  // The pictures of a kind only the browser decodes (the JPEG logo), fetched and decoded while the
  // program downloads; the program starts once they are ready.
  var decoded = {};
  var decoding = Promise.all(
    ["logo.jpg"].map(function (name) {
      return fetch(name)
        .then(function (response) {
          return response.ok ? response.blob() : Promise.reject(response.status);
        })
        .then(createImageBitmap)
        .then(function (bitmap) {
          var canvas = document.createElement("canvas");
          canvas.width = bitmap.width;
          canvas.height = bitmap.height;
          canvas.getContext("2d").drawImage(bitmap, 0, 0);
          decoded["/assets/" + name] = canvas;
        })
        .catch(function () {});
    })
  );
  Module.preRun = [].concat(Module.preRun || [], function () {
    addRunDependency("pavimo-pictures");
    decoding.then(function () {
      removeRunDependency("pavimo-pictures");
    });
  });

  return {
    decoded: decoded,
    makeWindow: makeWindow,
    destroyWindow: function (id) {
      waiting.delete(id);
      var win = windows[id];
      if (win) win.element.remove();
      delete windows[id];
    },
    place: function (id, left, top) {
      place(windows[id], left, top);
    },
    show: function (id) {
      var win = windows[id];
      // A report the program shows before its first window waits for its OK there, as the
      // system's modal report does: the window comes once it is answered.
      if (!win.shown && PavimoPopups.reporting()) {
        PavimoPopups.afterReports(function () {
          if (windows[id]) PavimoPage.show(id);
        });
        return;
      }
      win.shown = true;
      win.element.hidden = false;
      win.minimized = false;
      document.getElementById("pavimo-restore").hidden = !Object.values(windows).some(function (w) {
        return w.minimized;
      });
      activate(id);
    },
    hide: function (id) {
      windows[id].element.hidden = true;
      windows[id].minimized = false;
    },
    minimize: function (id) {
      var win = windows[id];
      win.element.hidden = true;
      win.minimized = true;
      document.getElementById("pavimo-restore").hidden = false;
    },
    minimized: function (id) {
      return windows[id].minimized ? 1 : 0;
    },
    // The restore button brings back every minimized window, as the taskbar entry does.
    restore: function () {
      for (var id in windows) {
        if (windows[id].minimized) PavimoPage.show(id);
      }
      for (var id2 in windows) {
        if (!windows[id2].enabled && !windows[id2].element.hidden) _pavimo_hand_over(windows[id2].id);
      }
    },
    enable: function (id, enabled) {
      windows[id].enabled = !!enabled;
      windows[id].element.classList.toggle("pavimo-disabled", !enabled);
    },
    // Asking the viewport lays nothing out before the first paint. The page's address asks for
    // windows larger than one to one with "enlarge" (index.html?enlarge).
    viewport: function () {
      return {
        width: window.innerWidth,
        height: window.innerHeight,
        deviceRatio: window.devicePixelRatio || 1,
        enlarge: /(^|[?&])enlarge(=|&|$)/.test(location.search.slice(1)),
      };
    },
    setScale: setScale,
    touchStep: touchStep,
    capture: function (id, on) {
      captured = on ? id : captured === id ? 0 : captured;
    },
    buttonsDown: function () {
      return buttons & 7;
    },
    // A rectangle of the window's pixels at the page's density, each one a pixel of the screen:
    // the canvas is the game's size on the page, to within the rounding of a fractional density,
    // and takes all of them when their size changes.
    present: function (id, pixels, width, height, area) {
      var win = windows[id];
      if (win.canvas.width !== width || win.canvas.height !== height) {
        win.canvas.width = width;
        win.canvas.height = height;
        win.canvas.style.width = width / devicePixelRatio + "px";
        win.canvas.style.height = height / devicePixelRatio + "px";
        area = { left: 0, top: 0, width: width, height: height };
      }
      win.context.putImageData(imageOf(pixels, width, area), area.left, area.top);
    },
    setPointer: function (id, hand) {
      windows[id].canvas.style.cursor = hand ? "pointer" : "default";
    },
    repaint: repaint,
    drawText: drawText,
    // The font the layer names (its three names in the program's memory) as the page names it:
    // the layouts' own first, then its look-alike, then its kind.
    font: function (name, substitute, generic, height) {
      name = UTF8ToString(name);
      return height + "px " + (name ? '"' + name + '", ' : "") + '"' + UTF8ToString(substitute) + '", ' + UTF8ToString(generic);
    },
    measure: function (font, line) {
      scratch.font = font;
      var metrics = scratch.measureText(line);
      return [
        Math.ceil(metrics.width),
        Math.ceil(metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent),
      ];
    },
    openAddress: function (address) {
      window.open(address, "_blank", "noopener");
    },
    setIcon: function (id, url) {
      var win = windows[id];
      if (win && win.icon) {
        win.icon.src = url;
        win.icon.hidden = false;
      }
    },
    // The icon only marks the tab: set once the first frame is out, so that frame does not pay.
    setProgramIcon: function (url) {
      setTimeout(function () {
        var link = document.querySelector("link[rel=icon]") || document.createElement("link");
        link.rel = "icon";
        link.href = url;
        document.head.appendChild(link);
      }, 0);
    },
  };
})();
