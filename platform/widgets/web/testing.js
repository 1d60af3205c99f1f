// The test interface's half in the page, for test programs only: the tests act on the windows as
// a player does, with mouse and key events to whatever element lies under the point, and read
// what the page shows: the canvases' pixels, its menu, hint and report.
var PavimoTesting = (function () {
  "use strict";
  // The page's button numbers for the layer's left, right and middle, and their bits in `buttons`.
  var kButton = [0, 2, 1];
  var kBit = [1, 2, 4];
  var held = 0;
  var pressedOn = null;
  var answer = "";

  function windowOf(id) {
    return document.querySelector('.pavimo-window[data-widget="' + id + '"]');
  }

  function canvasOf(id) {
    return windowOf(id).querySelector("canvas");
  }

  // The viewport's point at the centre of a pixel of the window's canvas.
  function pointOf(id, x, y) {
    var canvas = canvasOf(id);
    var box = canvas.getBoundingClientRect();
    return {
      clientX: box.left + ((x + 0.5) * box.width) / canvas.width,
      clientY: box.top + ((y + 0.5) * box.height) / canvas.height,
    };
  }

  function send(target, type, init) {
    target.dispatchEvent(new MouseEvent(type, Object.assign({ bubbles: true, cancelable: true, view: window }, init)));
  }

  // What a button or the pointer does at a pixel of the window's canvas, as the browser reports a
  // player's: the press also opens the context menu for the right button (as on Linux), and a
  // left release where the press was is a click too.
  function mouse(id, type, x, y, button, count) {
    var at = pointOf(id, x, y);
    var target = document.elementFromPoint(at.clientX, at.clientY) || document.body;
    if (type === "mousedown") held |= kBit[button];
    if (type === "mouseup") held &= ~kBit[button];
    var init = Object.assign({ button: kButton[button], buttons: held, detail: count }, at);
    send(target, type, init);
    if (type === "mousedown") {
      pressedOn = target;
      if (button === 1) send(target, "contextmenu", init);
    } else if (type === "mouseup" && button === 0 && target === pressedOn) {
      send(target, "click", init);
    }
  }

  function key(name) {
    var target = document.activeElement || document.body;
    ["keydown", "keyup"].forEach(function (type) {
      target.dispatchEvent(new KeyboardEvent(type, { key: name, bubbles: true, cancelable: true }));
    });
  }

  // Text for the program: the length of its UTF-8 bytes, -1 for none; copy fetches it.
  function ask(text) {
    answer = text === null ? "" : text;
    return text === null ? -1 : lengthBytesUTF8(answer);
  }

  return {
    mouse: mouse,
    key: key,
    ask: ask,
    copy: function (into, size) {
      stringToUTF8(answer, into, size);
    },
    exists: function (id) {
      return windowOf(id) !== null;
    },
    shown: function (id) {
      var win = windowOf(id);
      return win !== null && win.getClientRects().length > 0;
    },
    active: function () {
      var win = document.querySelector(".pavimo-window.pavimo-active[data-widget]");
      return win && win.getClientRects().length > 0 ? Number(win.dataset.widget) : 0;
    },
    // The close button of a framed window; the page offers nothing else.
    close: function (id) {
      var button = windowOf(id).querySelector(".pavimo-close");
      if (button) {
        button.click();
      } else {
        _pavimo_close(id);
      }
    },
    framed: function (id) {
      return windowOf(id).querySelector(".pavimo-close") !== null;
    },
    modal: function () {
      return document.querySelector(".pavimo-modal") !== null;
    },
    // The whole window in the desk's pixels, which are the game's: [left, top, right, bottom].
    frame: function (id, into) {
      var desk = PavimoPopups.desk();
      var deskBox = desk.getBoundingClientRect();
      var scale = deskBox.width / desk.offsetWidth;
      var box = windowOf(id).getBoundingClientRect();
      [box.left - deskBox.left, box.top - deskBox.top, box.right - deskBox.left, box.bottom - deskBox.top].forEach(
        function (side, index) {
          HEAP32[(into >> 2) + index] = Math.round(side / scale);
        }
      );
    },
    // The canvas's size on the page, in the desk's pixels.
    canvasSize: function (id) {
      var canvas = canvasOf(id);
      return [canvas.offsetWidth, canvas.offsetHeight];
    },
    menu: function () {
      var items = document.querySelectorAll(".pavimo-menu .pavimo-menu-item");
      return items.length ? ask(Array.from(items, function (item) {
        return item.textContent;
      }).join("\n")) : ask(null);
    },
    chooseMenuItem: function (index) {
      var item = document.querySelectorAll(".pavimo-menu .pavimo-menu-item")[index];
      if (item) item.click();
    },
    hint: function () {
      var hint = document.querySelector(".pavimo-hint");
      return ask(hint ? hint.textContent : null);
    },
    width: function (id) {
      return canvasOf(id).width;
    },
    height: function (id) {
      return canvasOf(id).height;
    },
    // The canvas's pixels as the layer's 0xAARRGGBB words.
    pixels: function (id, into) {
      var canvas = canvasOf(id);
      var data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
      for (var i = 0, j = into >> 2; i < data.length; i += 4, ++j) {
        HEAPU32[j] = (0xff000000 | (data[i] << 16) | (data[i + 1] << 8) | data[i + 2]) >>> 0;
      }
    },
  };
})();
