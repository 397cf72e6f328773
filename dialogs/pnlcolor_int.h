/* Internal operations of the colour settings (readers of the two stored forms,
 * for the fuzz targets and white-box tests). */
#ifndef VESTROL_DIALOGS_PNLCOLOR_INT_H
#define VESTROL_DIALOGS_PNLCOLOR_INT_H

#include <vestrol/vstbase.h>

#include <stddef.h>

UB_BEGIN_C

#define PNLCOLOR_NUM_COLORES_MIN 4
#define PNLCOLOR_NUM_COLORES_MAX 24

typedef struct pnlcolor_cfg_t {
    unsigned char id_gdi;
    unsigned char id_glsl;
    UBBOOL menu_pulsado;
    ublong paleta;
    unsigned short num_colores;
} pnlcolor_cfg_t;

/* The settings held by the bytes of "entorno_cfg.json" and of "entorno.cfg";
 * any bytes give a record (bad values take their defaults). */
void pnlcolor_nousar_lee_json(const char *texto, size_t num_bytes, pnlcolor_cfg_t *cfg);
void pnlcolor_nousar_lee_cfg_antiguo(const char *texto, size_t num_bytes, pnlcolor_cfg_t *cfg);

UB_END_C

#endif
