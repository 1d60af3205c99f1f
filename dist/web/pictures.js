// The game's files come beside the program, each compressed with gzip and unpacked into the page's
// in-memory file system under its own name, where the game reads and renames them as on a disk:
// the windows' pictures and the one picture the first board needs before the game starts, the
// other nine pictures once that board is drawn. A press on a control that opens a picture (the
// full picture, under the hand pointer), by the mouse or a finger, while any are still on their
// way waits for them, and every mouse button and touch event after it with it, so that the game
// never finds a picture missing that is only late. The page runs this before the program, on the Module the program then takes up.
var PavimoPictures = (function () {
  "use strict";
  var kCount = 10;
  var kStorageKey = "pavimo/HKEY_CURRENT_USER.reg";
  var kProgressKey = "[hkey_current_user\\software\\pavimo]";

  // The number of the picture the game opens first: the one after the last solved, as the stored
  // progress says; 0 when the store says something this does not read for sure, and then every
  // picture comes before the start.
  function firstPicture() {
    var text;
    try {
      text = window.localStorage.getItem(kStorageKey);
    } catch (refused) {
      return 1;
    }
    if (text === null) return 1;
    var section = "";
    var gates = [];
    var sections = 0;
    text.split(/\r?\n/).forEach(function (line) {
      if (line.charAt(0) === "[") {
        section = line.trim().toLowerCase();
        if (section === kProgressKey) ++sections;
      } else if (section === kProgressKey && /^"gate"\s*=/i.test(line)) {
        gates.push(line);
      }
    });
    if (sections === 0) return 1;
    var found = sections === 1 && gates.length === 1 && /^"gate"=dword:([0-9a-f]{8})\s*$/i.exec(gates[0]);
    if (!found) return 0;
    var gate = parseInt(found[1], 16) | 0;
    // Any number but 1 to 9 starts the cycle from its beginning.
    return gate >= 1 && gate <= 9 ? gate + 1 : 1;
  }

  var arrived = {}; // the files fetched before the file system was there, by name
  var pending = kCount; // the pictures not in the file system yet, or found missing
  var held = []; // the mouse's events waiting for the pictures
  var fileSystem = false;

  function store(name, bytes) {
    if (bytes) FS.writeFile(name, bytes);
  }

  function unpacked(response) {
    if (!response.ok) return null;
    return new Response(response.body.pipeThrough(new DecompressionStream("gzip"))).arrayBuffer();
  }

  function put(name, bytes) {
    if (fileSystem) {
      store(name, bytes);
    } else {
      arrived[name] = bytes;
    }
  }

  // A picture the site does not have, or cannot send, is missing, as a file on a disk.
  function fetchPicture(number) {
    var name = "/Graph/" + number + ".grl";
    return fetch(name.substring(1) + ".gz")
      .then(unpacked)
      .catch(function () {
        return null;
      })
      .then(function (buffer) {
        put(name, buffer && new Uint8Array(buffer));
        if (--pending === 0) replay();
      });
  }

  // The windows' pictures come in one bundle: a line "SIZE NAME" for each, an empty line, the files.
  function fetchWindowPictures() {
    return fetch("assets.gz")
      .then(unpacked)
      .catch(function () {
        return null;
      })
      .then(function (buffer) {
        if (!buffer) return;
        var bytes = new Uint8Array(buffer);
        var end = 0;
        while (end + 1 < bytes.length && !(bytes[end] === 10 && bytes[end + 1] === 10)) ++end;
        var offset = end + 2;
        new TextDecoder()
          .decode(bytes.subarray(0, end))
          .split("\n")
          .forEach(function (line) {
            var size = parseInt(line, 10);
            put("/assets/" + line.substring(line.indexOf(" ") + 1), bytes.slice(offset, offset + size));
            offset += size;
          });
      });
  }

  var first = firstPicture();
  var before = [fetchWindowPictures()];
  for (var number = 1; number <= kCount; ++number) {
    if (first === 0 || number === first) before.push(fetchPicture(number));
  }
  var waitBefore = Promise.all(before);

  Module.preRun = [].concat(Module.preRun || [], function () {
    FS.mkdir("/assets");
    FS.mkdir("/Graph");
    fileSystem = true;
    for (var name in arrived) store(name, arrived[name]);
    arrived = {};
    addRunDependency("pavimo-files");
    waitBefore.then(function () {
      removeRunDependency("pavimo-files");
    });
  });
  // The first board is drawn at the end of main's turn of the page's loop; the other pictures
  // come after it, the next one first.
  Module.postRun = [].concat(Module.postRun || [], function () {
    if (first === 0) return;
    setTimeout(function () {
      for (var step = 1; step < kCount; ++step) fetchPicture(((first - 1 + step) % kCount) + 1);
    }, 0);
  });

  // Where a press is: the mouse's own point, or a finger's, the first that changed.
  function pointOf(event) {
    return event.changedTouches ? event.changedTouches[0] : event;
  }

  // Whether a press lands on a control that opens a picture: one under the hand pointer in the
  // main window. The About window's addresses have the hand too, and open no picture.
  function opensPicture(event) {
    var element = event.target && event.target.closest ? event.target.closest(".pavimo-window:not(.pavimo-framed)") : null;
    if (!element || event.target.tagName !== "CANVAS") return false;
    if (typeof _pavimo_hand_at !== "function") return true;
    var point = pointOf(event);
    var box = event.target.getBoundingClientRect();
    var x = Math.floor(((point.clientX - box.left) * event.target.width) / box.width);
    var y = Math.floor(((point.clientY - box.top) * event.target.height) / box.height);
    return _pavimo_hand_at(Number(element.dataset.widget), x, y) === 1;
  }

  function hold(event) {
    if (pending === 0) return;
    if (held.length === 0 && ((event.type !== "mousedown" && event.type !== "touchstart") || !opensPicture(event))) return;
    event.stopImmediatePropagation();
    event.preventDefault();
    held.push(event);
  }
  ["mousedown", "mouseup", "contextmenu"].forEach(function (type) {
    window.addEventListener(type, hold, true);
  });
  // Not passive, or the finger's page scroll and its mouse events could not be held back with it.
  ["touchstart", "touchmove", "touchend", "touchcancel"].forEach(function (type) {
    window.addEventListener(type, hold, { capture: true, passive: false });
  });

  function touches(list) {
    return Array.prototype.map.call(list, function (touch) {
      return new Touch({
        identifier: touch.identifier,
        target: touch.target,
        clientX: touch.clientX,
        clientY: touch.clientY,
        screenX: touch.screenX,
        screenY: touch.screenY,
        pageX: touch.pageX,
        pageY: touch.pageY,
      });
    });
  }

  function copy(event) {
    if (event.changedTouches) {
      return new TouchEvent(event.type, {
        bubbles: true,
        cancelable: true,
        touches: touches(event.touches),
        targetTouches: touches(event.targetTouches),
        changedTouches: touches(event.changedTouches),
      });
    }
    return new MouseEvent(event.type, {
      bubbles: true,
      cancelable: true,
      view: window,
      detail: event.detail,
      screenX: event.screenX,
      screenY: event.screenY,
      clientX: event.clientX,
      clientY: event.clientY,
      button: event.button,
      buttons: event.buttons,
      ctrlKey: event.ctrlKey,
      shiftKey: event.shiftKey,
      altKey: event.altKey,
      metaKey: event.metaKey,
    });
  }

  function replay() {
    var events = held;
    held = [];
    events.forEach(function (event) {
      event.target.dispatchEvent(copy(event));
    });
  }

  return {
    // How many pictures are still on their way.
    pending: function () {
      return pending;
    },
  };
})();
