/* Check boxes (IT_CHECK): a caption, a marked state and optionally a third
 * state, bound to an unsigned short of the caller, with default and program
 * values, and followers enabled or shown by the mark. */
#ifndef VESTROL_CHECK_H
#define VESTROL_CHECK_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

/* The kind record (the component's item). The marked flag itself lives in
 * the component: state 0 means unmarked, states 1 and 2 mean marked; for a
 * box without a third state only the component's flag counts. */
typedef struct Check_t {
    Componente_t *comp;
    UBBOOL defecto;        /* default marked state */
    UBBOOL *valorPrograma; /* the caller's program value, or NULL */
    ubulong anchoMaximo;   /* characters of a wrapping caption, UB_ULONG_MAX for none */
    UBBOOL estados3;       /* the box has a third state */
    ublong estado;         /* 0 unmarked, 1 marked, 2 third state */
} Check_t;

/* The kind's native table: one operation that shows a state (0, 1 or 2) on
 * the window. Reached only while the component's window exists. */
typedef void (*check_func_estado_t)(Check_t *check, ublong estado);
typedef struct check_impl_t check_impl_t;
VESTROL_API check_impl_t *check_creaImpl(check_func_estado_t func_estado);

/* Constructors; each returns the new component. The 8-bit names convert the
 * text and call their wide twins. */
VESTROL_API Componente_t *check_creaBase_u(const char *id, const wchar_t *texto, UBBOOL marcado, UBBOOL estados3,
                                           ublong estado);
VESTROL_API Componente_t *check_creaBase(const char *id, const char *texto, UBBOOL marcado, UBBOOL estados3,
                                         ublong estado);
VESTROL_API Componente_t *check_creaSinDato_u(const char *id, const wchar_t *texto, UBBOOL marcado);
VESTROL_API Componente_t *check_creaSinDato(const char *id, const char *texto, UBBOOL marcado);
/* estado 0, 1 or 2; the mark follows it (0 unmarked). */
VESTROL_API Componente_t *check_crea3Estados_u(const char *id, const wchar_t *texto, ublong estado);
VESTROL_API Componente_t *check_crea3Estados(const char *id, const char *texto, ublong estado);
/* Bound to the caller's variable (required), which gives the initial mark
 * and receives the mark when the dialog's data are accepted. */
VESTROL_API Componente_t *nousar_check_crea_u(const char *id, const wchar_t *texto, unsigned short *resultado);
VESTROL_API Componente_t *nousar_check_crea(const char *id, const char *texto, unsigned short *resultado);
/* Bound, with a default mark and the caller's program value (NULL: nothing
 * is kept and the box always compares equal). */
VESTROL_API Componente_t *nousar_check_creaConValorDefecto_u(const char *id, const wchar_t *texto,
                                                             unsigned short *resultado, UBBOOL defecto,
                                                             UBBOOL *valorPrograma);
VESTROL_API Componente_t *nousar_check_creaConValorDefecto(const char *id, const char *texto,
                                                           unsigned short *resultado, UBBOOL defecto,
                                                           UBBOOL *valorPrograma);

/* Value functions registered with the component core. gestionDato writes
 * the mark (0 or 1, a third state gives 1) into *resultado when it differs
 * and answers whether it did. */
VESTROL_API UBBOOL check_gestionDato(void *resultado, Componente_t *comp, UBBOOL paraCerrar);
VESTROL_API void check_restauraDefecto(Componente_t *comp);
VESTROL_API void check_guardaValorPrograma(Componente_t *comp);
VESTROL_API UBBOOL check_comparaValorPrograma(Componente_t *comp);

/* States. set3Estado needs a three-state box and tells the window when it
 * exists; notificaEstado is the native layer's report of the user's change. */
VESTROL_API void check_set3Estado(Check_t *check, ublong estado);
VESTROL_API void check_notificaEstado(Check_t *check, ublong estado);
VESTROL_API ublong check_dame3Estado(const Check_t *check);
VESTROL_API ublong check_dameEstado(const Check_t *check);
VESTROL_API UBBOOL check_es3Estados(const Check_t *check);

/* Followers: check is the box's component. The follower takes the box's mark
 * (its negation with inverse logic; the third state counts as marked) at
 * once and on every change. A follower may be destroyed before its box. The
 * panel forms first set the panel's inner margins to 16 pixels on the left
 * and 0 on the right. */
VESTROL_API void check_activaDesactivaComponente(Componente_t *check, Componente_t *comp);
VESTROL_API void check_activaDesactivaComponenteLogicaInversa(Componente_t *check, Componente_t *comp);
VESTROL_API void check_activaDesactivaPanel(Componente_t *check, Panel_t *panel);
VESTROL_API void check_muestraOcultaComponente(Componente_t *check, Componente_t *comp);
VESTROL_API void check_muestraOcultaComponenteLogicaInversa(Componente_t *check, Componente_t *comp);
VESTROL_API void check_muestraOcultaPanel(Componente_t *check, Panel_t *panel);

/* Record access and attributes. */
VESTROL_API Check_t *check_getCheck(const Componente_t *comp);
VESTROL_API Componente_t *check_getComponente(const Check_t *check);
VESTROL_API void check_establaceAnchoMaximoParaMultilinea(Check_t *check, ubulong caracteres);
VESTROL_API ubulong check_anchoMaximoCaracteres(const Check_t *check);
VESTROL_API void check_setNegrita(Check_t *check, UBBOOL negrita);
VESTROL_API void check_setTeclaRapida(Check_t *check);

UB_END_C

#endif
