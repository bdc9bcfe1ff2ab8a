# One static library per subsystem folder. Sources are picked up from the folder itself
# (and its subfolders, except those that are libraries of their own), so adding a file
# needs no edit here.
function(bdu_biblioteca nombre carpeta)
  file(GLOB_RECURSE fuentes CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${carpeta}/*.cpp ${CMAKE_SOURCE_DIR}/${carpeta}/*.h
       ${CMAKE_SOURCE_DIR}/${carpeta}/*.qrc)
  # A subfolder "extension" builds a target of its own (its CMakeLists.txt); a subfolder
  # "ventanas" is the folder's windows, a library of its own (bdu_<name>_ventanas).
  list(FILTER fuentes EXCLUDE REGEX "/extension/")
  list(FILTER fuentes EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${carpeta}/ventanas/")
  if(NOT fuentes)
    set(fuentes ${CMAKE_SOURCE_DIR}/cmake/vacio.cpp)
  endif()
  add_library(${nombre} STATIC ${fuentes})
  target_include_directories(${nombre} PUBLIC ${CMAKE_SOURCE_DIR}/${carpeta} ${CMAKE_SOURCE_DIR})
  target_link_libraries(${nombre} PUBLIC ${ARGN} Qt6::Core)
endfunction()
