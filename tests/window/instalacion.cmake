# Installs the build into a scratch prefix and checks what lands there.
file(REMOVE_RECURSE ${DESTINO})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${CONSTRUCCION} --prefix ${DESTINO}
                RESULT_VARIABLE resultado OUTPUT_QUIET)
if(NOT resultado EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${resultado}")
endif()
foreach(archivo bin/velindor share/applications/velindor.desktop
                share/icons/hicolor/32x32/apps/velindor.png)
  if(NOT EXISTS ${DESTINO}/${archivo})
    message(FATAL_ERROR "not installed: ${archivo}")
  endif()
endforeach()
file(READ ${DESTINO}/share/applications/velindor.desktop entrada)
if(NOT entrada MATCHES "\nExec=velindor\n" OR NOT entrada MATCHES "\nIcon=velindor\n")
  message(FATAL_ERROR "the desktop entry does not start the installed program")
endif()
file(REMOVE_RECURSE ${DESTINO})
