# The translations: each po/<code>.po is compiled by msgfmt (its format strings checked) and the
# compiled catalogs are built into `target` as one generated source (platform/i18n/CompiledCatalogs.h).
find_program(MSGFMT msgfmt REQUIRED NO_CMAKE_FIND_ROOT_PATH)
# Where the catalogs are, whichever project includes this (the game, the browser build, the thread checks).
set(SLOTFIT_PO_DIR ${CMAKE_CURRENT_LIST_DIR})
set(SLOTFIT_LANGUAGES de fr es pt_BR it)
function(slotfit_add_catalogs target)
  set(mo_files)
  foreach(code ${SLOTFIT_LANGUAGES})
    set(po ${SLOTFIT_PO_DIR}/${code}.po)
    set(mo ${CMAKE_BINARY_DIR}/locale/${code}.mo)
    add_custom_command(OUTPUT ${mo}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/locale
      COMMAND ${MSGFMT} --check-format --check-header -o ${mo} ${po}
      DEPENDS ${po} VERBATIM)
    list(APPEND mo_files ${mo})
  endforeach()
  set(generated ${CMAKE_BINARY_DIR}/generated/CompiledCatalogs.cpp)
  add_custom_command(OUTPUT ${generated}
    COMMAND ${CMAKE_COMMAND} -DOUT=${generated} "-DCODES=${SLOTFIT_LANGUAGES}"
            -DDIR=${CMAKE_BINARY_DIR}/locale -P ${SLOTFIT_PO_DIR}/EmbedCatalogs.cmake
    DEPENDS ${mo_files} ${SLOTFIT_PO_DIR}/EmbedCatalogs.cmake VERBATIM)
  target_sources(${target} PRIVATE ${generated})
  set_source_files_properties(${generated} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
