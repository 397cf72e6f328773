// The example's second window: documents inside a multiple-document frame.
#ifndef VESTROL_EXAMPLE_DOCUMENTOS_MDI_H
#define VESTROL_EXAMPLE_DOCUMENTOS_MDI_H

// Builds the window, plays its script and prints what the user saw.
void documentos_mdi_ejecuta(void);

#endif
