# The build-time tools run on the build machine, not in the browser: a browser build takes them
# from a native build (NOCTURNIA_HOST_BUILD) as imported programs under their usual names, so
# the content's rules run them unchanged.
set(NOCTURNIA_HOST_BUILD "" CACHE PATH "A native build directory holding the build-time tools")
if(NOT NOCTURNIA_HOST_BUILD)
  message(FATAL_ERROR "A browser build needs -DNOCTURNIA_HOST_BUILD=<native build directory> (make web sets it)")
endif()
foreach(tool "crunch/ans_crunch" "crunch/crunch_embed" "issue_pack/issue_pack" "font/nocturnia_font_tables")
  get_filename_component(name ${tool} NAME)
  set(path ${NOCTURNIA_HOST_BUILD}/tools/${tool})
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "${path} is missing: build the native tools first")
  endif()
  add_executable(${name} IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${path})
endforeach()
