# Writes the page's service worker into SITE from TEMPLATE: each file the game loads with its
# SHA-256, and the build's version, the hash of them all.
#
#   cmake -DSITE=build/web/site -DTEMPLATE=dist/web/sw.js.in -P dist/web/ServiceWorker.cmake
set(files index.html pictures.js pavimo.js pavimo.wasm assets.gz logo.jpg manifest.webmanifest
    icon-192.png icon-512.png icon-192-maskable.png icon-512-maskable.png)
foreach(number RANGE 1 10)
    list(APPEND files Graph/${number}.grl.gz)
endforeach()
set(entries "")
set(all "")
foreach(file IN LISTS files)
    file(SHA256 ${SITE}/${file} hash)
    string(APPEND entries "\n  \"${file}\": \"${hash}\",")
    string(APPEND all "${file} ${hash}\n")
endforeach()
set(PAVIMO_SITE_FILES "${entries}\n")
string(SHA256 PAVIMO_SITE_VERSION "${all}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
