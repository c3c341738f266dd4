# Writes the pack's manifest: the path of every file under PACK_DIR relative to it, one a line,
# sorted, the manifest itself left out. The game checks at start-up that each is there.
# Usage: cmake -DPACK_DIR=<pack> -DMANIFEST=<name> -P WriteManifest.cmake
file(GLOB_RECURSE files RELATIVE ${PACK_DIR} ${PACK_DIR}/*)
list(REMOVE_ITEM files ${MANIFEST})
list(SORT files)
list(JOIN files "\n" text)
file(WRITE ${PACK_DIR}/${MANIFEST}.tmp "${text}\n")
file(RENAME ${PACK_DIR}/${MANIFEST}.tmp ${PACK_DIR}/${MANIFEST})
