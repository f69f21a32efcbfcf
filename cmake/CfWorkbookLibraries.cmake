# The workbook libraries as two targets, cf::xlsxwriter and cf::libzip, on every platform.
if(WIN32)
  # The static libraries cross-built from Debian's sources: libxlsxwriter and libzip need zlib
  # after them; libzip's random numbers come from Windows' crypto API.
  find_package(ZLIB REQUIRED GLOBAL)
  find_library(CF_XLSXWRITER_LIBRARY xlsxwriter REQUIRED)
  find_path(CF_XLSXWRITER_INCLUDE_DIR xlsxwriter.h REQUIRED)
  find_library(CF_LIBZIP_LIBRARY zip REQUIRED)
  find_path(CF_LIBZIP_INCLUDE_DIR zip.h REQUIRED)
  # Imported library targets, so the link line puts zlib after both.
  add_library(cf_xlsxwriter STATIC IMPORTED GLOBAL)
  set_target_properties(cf_xlsxwriter PROPERTIES
    IMPORTED_LOCATION ${CF_XLSXWRITER_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${CF_XLSXWRITER_INCLUDE_DIR}
    INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
  add_library(cf_libzip STATIC IMPORTED GLOBAL)
  set_target_properties(cf_libzip PROPERTIES
    IMPORTED_LOCATION ${CF_LIBZIP_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${CF_LIBZIP_INCLUDE_DIR}
    INTERFACE_COMPILE_DEFINITIONS ZIP_STATIC
    INTERFACE_LINK_LIBRARIES "ZLIB::ZLIB;advapi32;bcrypt")
  add_library(cf::xlsxwriter ALIAS cf_xlsxwriter)
  add_library(cf::libzip ALIAS cf_libzip)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET GLOBAL xlsxwriter)
  pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET GLOBAL libzip)
  add_library(cf::xlsxwriter ALIAS PkgConfig::XLSXWRITER)
  add_library(cf::libzip ALIAS PkgConfig::LIBZIP)
endif()
