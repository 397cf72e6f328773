/* Spins (kind IT_SPIN): the up-down control beside one numeric field, a
 * double, unsigned-long or unsigned-short field or a field with units given
 * as a unit item (editud2.h).
 *
 * The spin holds a 32-bit signed value within a range taken from its field
 * at creation (truncated toward zero and saturated to 32 bits; a unit-item
 * field without interval gives the whole 32-bit range) and never changed
 * afterwards. The two keep each other in step: a step of the user sets the
 * field's value (a typed field with notice, a unit-item field without) and
 * then sends the spin's action event (code 0); every action event of the
 * field moves the spin to the field's value. A field value that is no
 * number, or an empty field, leaves the spin where it is; one outside the
 * spin's range (the field's range changed later) is clamped into it.
 *
 * The spin does not own its field; either may be destroyed first. The spin
 * is never a tab stop. */
#ifndef VESTROL_SPIN_H
#define VESTROL_SPIN_H

#include <vestrol/vstbase.h>
#include <vestrol/editdoub.h>
#include <vestrol/editud2.h>
#include <vestrol/editulon.h>
#include <vestrol/editusho.h>

UB_BEGIN_C

typedef struct Spin_t Spin_t;
typedef struct spinimpl_t spinimpl_t;

/* The kind table's slots: slot 0 is the native layer's own (the library
 * never calls it); slot 1 shows a value in the native control. */
typedef void (*spin_funcNativa_t)(Spin_t *spin);
typedef void (*spin_setValor_t)(Spin_t *spin, ublong valor);

VESTROL_API Componente_t *spin_crea_con_edit_doble_asociado(const char *id, EditDouble_t *editDouble);
VESTROL_API Componente_t *spin_crea_con_edit_ulong_asociado(const char *id, EditULong_t *editULong);
VESTROL_API Componente_t *spin_crea_con_edit_ushort_asociado(const char *id, EditUShort_t *editUShort);
VESTROL_API Componente_t *spin_crea_con_editud2_asociado(const char *id, editud2_t *editud2);

VESTROL_API Spin_t *spin_getSpin(Componente_t *comp);
VESTROL_API Componente_t *spin_getComponente(const Spin_t *spin);
VESTROL_API ublong spin_dameValor(const Spin_t *spin);
/* Both addresses required. */
VESTROL_API void spin_dameRango(const Spin_t *spin, ublong *rango_minimo, ublong *rango_maximo);
/* The associated field's component; NULL once the field is destroyed. */
VESTROL_API Componente_t *spin_getCompEditAsociado(const Spin_t *spin);
/* A value within the range (asserted), shown in the native control while
 * the window exists; no event. */
VESTROL_API void spin_asignaValor(Spin_t *spin, ublong valor);
/* The native layer: the user stepped to valor (within the range). */
VESTROL_API void spin_notificaCambioValor(Spin_t *spin, ublong valor);

/* The kind table (the setValor slot is required). */
VESTROL_API spinimpl_t *spin_creaImpl(spin_funcNativa_t slot0, spin_setValor_t setValor);

UB_END_C

#endif
