# Gives the data package's uuid in the page's script (Emscripten's packager draws a fresh random
# one at every link) a value made from the package's content: the same content, the same page.
#   cmake -DSCRIPT=pavimo.js -DPACKAGE=pavimo.data -P PackageUuid.cmake
set(pattern "(\"package_uuid\": *\")[-0-9a-f]+\"")
file(READ ${SCRIPT} script)
if(NOT script MATCHES "${pattern}")
    message(FATAL_ERROR "${SCRIPT} names no package_uuid")
endif()
file(SHA256 ${PACKAGE} content)
# A name-based uuid in a namespace of our own.
string(UUID uuid NAMESPACE 0e3b1f5c-6a4d-4c8e-9a57-5061766d6f00 NAME ${content} TYPE SHA1)
string(REGEX REPLACE "${pattern}" "\\1${uuid}\"" script "${script}")
file(WRITE ${SCRIPT} "${script}")
