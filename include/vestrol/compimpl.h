/* Kind implementation tables: the native layer's operations for one component kind. */
#ifndef VESTROL_COMPIMPL_H
#define VESTROL_COMPIMPL_H

#include <vestrol/vstbase.h>

/* Lets each component kind supply its operations as a table of function pointers, so that callers
   need not know the kind. An implementation writes functions matching the typedefs, passes them
   with its own datos pointer to compimpl_crea and gets a filled table back. One family of slots
   receives the Componente_t, the other an untyped record, and seventeen operations exist in both.
   The exported dispatch calls take the component and the record together, so the arguments of
   either form are at hand. Code that calls through the struct directly has to test the slot for
   NULL first. */
UB_BEGIN_C

/* Component form (slots 0 to 21): first argument the component. */
typedef void (*compimpl_destruyeTrasCerrar_t)(Componente_t *comp);
/* capturar is an unsigned short here, not the UBBOOL used by the other flags; an implementation
   must declare exactly that type, since calling through a mismatched function pointer is
   undefined. */
typedef void (*compimpl_capturaRaton_t)(Componente_t *comp, unsigned short capturar, ubulong valor);
typedef Componente_t *(*compimpl_getComponenteEnPosicion_t)(Componente_t *comp, ublong x, ublong y);
typedef void (*compimpl_setOrigen_t)(Componente_t *comp, ublong x, ublong y);
/* Shared by setVisible, setActivo and setMarcado, so the compiler cannot notice two of them
   swapped. */
typedef void (*compimpl_setFlag_t)(Componente_t *comp, UBBOOL valor);
/* A typedef is only an alias, so this is the same type as compimpl_destruyeTrasCerrar_t: any
   function taking just the component fits all of these slots, and only its position tells them
   apart. */
typedef void (*compimpl_op_t)(Componente_t *comp);
typedef void (*compimpl_setLimites_t)(Componente_t *comp, ublong x, ublong y, ubulong ancho, ubulong alto, UBBOOL flag);
typedef ubulong (*compimpl_getEstilo_t)(Componente_t *comp, ubulong a, ubulong b);
typedef void (*compimpl_setTexto_t)(Componente_t *comp, const wchar_t *texto, UBBOOL flag);
typedef void (*compimpl_setIcono_t)(Componente_t *comp, Imagen_t *icono);
typedef void (*compimpl_setCursor_t)(Componente_t *comp, ubulong cursor, UBBOOL flag);
/* Both sizes travel by pointer, so the implementation can change them in place. Unlike the item
   form, no argument says whether a minimum is wanted. */
typedef void (*compimpl_ajustaDimension_t)(Componente_t *comp, ubulong *ancho, ubulong *alto);
typedef void (*compimpl_coordenadasAPantalla_t)(Componente_t *comp, ublong x, ublong y, ublong *xPantalla, ublong *yPantalla);
typedef void (*compimpl_getDimBordes_t)(Componente_t *comp, ubulong *izquierdo, ubulong *superior, ubulong *derecho, ubulong *inferior);
typedef void (*compimpl_anadeHijo_t)(Componente_t *comp, Componente_t *hijo);

/* Item form (slots 22 to 42): first argument the component's kind record. */
typedef void (*compimpl_item_op_t)(void *item);
/* The void pointer makes this type differ from compimpl_setFlag_t, so a component function does
   not match an item slot. The record's real type is lost, and the implementation must cast it back
   to its own. */
typedef void (*compimpl_item_setFlag_t)(void *item, UBBOOL valor);
typedef void (*compimpl_item_setLimites_t)(void *item, ublong x, ublong y, ubulong ancho, ubulong alto, UBBOOL flag);
/* Serves slots 28 and 29, which therefore differ only by position; slot 35 has a type of its own
   because of its extra minimo argument. */
typedef void (*compimpl_item_ajustaDimension2_t)(void *item, ubulong *ancho, ubulong *alto);
typedef void (*compimpl_item_setTexto_t)(void *item, const wchar_t *texto, UBBOOL flag);
typedef void (*compimpl_item_setIcono_t)(void *item, Imagen_t *icono);
/* Has no flag, unlike the component form, so a kind that needs that value has to implement
   setCursor in slot 15. */
typedef void (*compimpl_item_setCursor_t)(void *item, ubulong cursor);
typedef void (*compimpl_item_ajustaDimension_t)(void *item, ubulong *ancho, ubulong *alto, UBBOOL minimo);
typedef void (*compimpl_item_coordenadasAPantalla_t)(void *item, ublong x, ublong y, ublong *xPantalla, ublong *yPantalla);
typedef void (*compimpl_item_getDimBordes_t)(void *item, ubulong *izquierdo, ubulong *superior, ubulong *derecho, ubulong *inferior);
typedef void (*compimpl_item_anadeHijo_t)(void *item, Componente_t *hijo);
typedef ubulong (*compimpl_item_getEstilo_t)(void *item, ubulong a, ubulong b);

/* The table: 44 slots in this order. Any slot may be empty. */
struct compimpl_t {
    compimpl_destruyeTrasCerrar_t destruyeTrasCerrar;          /* 0 */
    compimpl_capturaRaton_t capturaRaton;                      /* 1 */
    compimpl_getComponenteEnPosicion_t getComponenteEnPosicion; /* 2 */
    compimpl_setOrigen_t setOrigen;                            /* 3 */
    compimpl_setFlag_t setVisible;                             /* 4 */
    compimpl_setFlag_t setActivo;                              /* 5 */
    compimpl_setFlag_t setMarcado;                             /* 6 */
    compimpl_op_t dibuja;                                      /* 7 */
    compimpl_op_t dibujaInmediatamente;                        /* 8 */
    compimpl_setLimites_t setLimites;                          /* 9 */
    /* Slots 10 to 12 are the ones whose place differs most from the argument list: crea is slot 10
       but argument 19, counting from 0, while argument 10 is setTexto, which lands in slot 13. */
    compimpl_op_t crea;                                        /* 10 */
    compimpl_getEstilo_t getEstilo;                            /* 11 */
    compimpl_op_t cierra;                                      /* 12 */
    compimpl_setTexto_t setTexto;                              /* 13 */
    compimpl_setIcono_t setIcono;                              /* 14 */
    compimpl_setCursor_t setCursor;                            /* 15 */
    /* Receives no text, so an implementation has to obtain the tooltip through the component. */
    compimpl_op_t setToolTip;                                  /* 16 */
    compimpl_op_t setFoco;                                     /* 17 */
    compimpl_ajustaDimension_t ajustaDimension;                /* 18 */
    compimpl_coordenadasAPantalla_t coordenadasAPantalla;      /* 19 */
    compimpl_getDimBordes_t getDimBordes;                      /* 20 */
    compimpl_anadeHijo_t anadeHijo;                            /* 21 */
    /* inicializa, the two ajustaDimension variants in slots 28 and 29 and antesDeCerrar have no
       component counterpart. In the other direction, slots 0 to 3 and 8 have no item counterpart. */
    compimpl_item_op_t item_inicializa;                        /* 22 */
    compimpl_item_setFlag_t item_setVisible;                   /* 23 */
    compimpl_item_setFlag_t item_setActivo;                    /* 24 */
    compimpl_item_setFlag_t item_setMarcado;                   /* 25 */
    compimpl_item_op_t item_dibuja;                            /* 26 */
    compimpl_item_setLimites_t item_setLimites;                /* 27 */
    compimpl_item_ajustaDimension2_t item_ajustaDimensionDisposicion; /* 28 */
    compimpl_item_ajustaDimension2_t item_ajustaDimensionMinima;      /* 29 */
    compimpl_item_setTexto_t item_setTexto;                    /* 30 */
    compimpl_item_setIcono_t item_setIcono;                    /* 31 */
    compimpl_item_setCursor_t item_setCursor;                  /* 32 */
    compimpl_item_op_t item_setToolTip;                        /* 33 */
    compimpl_item_op_t item_setFoco;                           /* 34 */
    compimpl_item_ajustaDimension_t item_ajustaDimension;      /* 35 */
    compimpl_item_coordenadasAPantalla_t item_coordenadasAPantalla; /* 36 */
    compimpl_item_getDimBordes_t item_getDimBordes;            /* 37 */
    compimpl_item_anadeHijo_t item_anadeHijo;                  /* 38 */
    compimpl_item_op_t item_crea;                              /* 39 */
    compimpl_item_getEstilo_t item_getEstilo;                  /* 40 */
    compimpl_item_op_t item_cierra;                            /* 41 */
    compimpl_item_op_t item_antesDeCerrar;                     /* 42 */
    /* The only slot that is data, not a function; being untyped, it must be cast by code that
       knows which kind built the table. */
    void *datos;                                               /* 43: the kind's own table (memory companion block) */
};

/* Arguments 0-9 fill slots 0-9, 10-18 slots 13-21, 19-21 slots 10-12 (crea,
 * getEstilo, cierra), 22-43 slots 22-43. Nothing is checked. */
VESTROL_API compimpl_t *compimpl_crea(
    compimpl_destruyeTrasCerrar_t destruyeTrasCerrar,
    compimpl_capturaRaton_t capturaRaton,
    compimpl_getComponenteEnPosicion_t getComponenteEnPosicion,
    compimpl_setOrigen_t setOrigen,
    compimpl_setFlag_t setVisible,
    compimpl_setFlag_t setActivo,
    compimpl_setFlag_t setMarcado,
    compimpl_op_t dibuja,
    compimpl_op_t dibujaInmediatamente,
    compimpl_setLimites_t setLimites,
    compimpl_setTexto_t setTexto,
    compimpl_setIcono_t setIcono,
    compimpl_setCursor_t setCursor,
    compimpl_op_t setToolTip,
    compimpl_op_t setFoco,
    compimpl_ajustaDimension_t ajustaDimension,
    compimpl_coordenadasAPantalla_t coordenadasAPantalla,
    compimpl_getDimBordes_t getDimBordes,
    compimpl_anadeHijo_t anadeHijo,
    compimpl_op_t crea,
    compimpl_getEstilo_t getEstilo,
    compimpl_op_t cierra,
    compimpl_item_op_t item_inicializa,
    compimpl_item_setFlag_t item_setVisible,
    compimpl_item_setFlag_t item_setActivo,
    compimpl_item_setFlag_t item_setMarcado,
    compimpl_item_op_t item_dibuja,
    compimpl_item_setLimites_t item_setLimites,
    compimpl_item_ajustaDimension2_t item_ajustaDimensionDisposicion,
    compimpl_item_ajustaDimension2_t item_ajustaDimensionMinima,
    compimpl_item_setTexto_t item_setTexto,
    compimpl_item_setIcono_t item_setIcono,
    compimpl_item_setCursor_t item_setCursor,
    compimpl_item_op_t item_setToolTip,
    compimpl_item_op_t item_setFoco,
    compimpl_item_ajustaDimension_t item_ajustaDimension,
    compimpl_item_coordenadasAPantalla_t item_coordenadasAPantalla,
    compimpl_item_getDimBordes_t item_getDimBordes,
    compimpl_item_anadeHijo_t item_anadeHijo,
    compimpl_item_op_t item_crea,
    compimpl_item_getEstilo_t item_getEstilo,
    compimpl_item_op_t item_cierra,
    compimpl_item_op_t item_antesDeCerrar,
    void *datos);

/* Takes the address of the caller's pointer, not the table itself. */
VESTROL_API void compimpl_destruye(compimpl_t **compimpl);
/* const covers the table only: the returned pointer is writable, so the block behind it can still
   be changed. */
VESTROL_API void *compimpl_getDatos(const compimpl_t *compimpl);

/* Exported dispatch operations (the others are internal to the core). */
VESTROL_API ubulong compimpl_getEstilo(const compimpl_t *compimpl, Componente_t *comp, void *item, ubulong a, ubulong b);
/* Pass the component and its own record as a pair; item is untyped, so the compiler cannot detect
   a record belonging to another kind. */
VESTROL_API void compimpl_setToolTip(const compimpl_t *compimpl, Componente_t *comp, void *item);

UB_END_C

#endif
