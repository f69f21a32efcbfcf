# Copies CF_LANGUAGE_FILES into <prefix>/LANGUAGE, each only when no file of that name is there.
set(destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/LANGUAGE")
file(MAKE_DIRECTORY "${destination}")
foreach(source IN LISTS CF_LANGUAGE_FILES)
  get_filename_component(name "${source}" NAME)
  if(NOT EXISTS "${destination}/${name}")
    file(COPY "${source}" DESTINATION "${destination}")
  endif()
endforeach()
