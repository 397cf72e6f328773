/* Panel-session hooks of the component core. */
#ifndef VESTROL_SESPANEL_H
#define VESTROL_SESPANEL_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

/* Adds the recording receivers to a new component while a panel session runs. */
VESTROL_API void sespanel_instala_receptores_componente(Componente_t *comp);
/* Records a key event in the stream of its dialog while a panel session
 * records; nothing otherwise. */
VESTROL_API void sespanel_graba_evento_tecla(const EventoTecla_t *evt);

UB_END_C

#endif
