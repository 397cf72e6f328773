// Long receiver lists, which keep the set of their receivers beside the array:
// duplicates are refused wherever the receiver stands, removals and deletions
// by index keep both in step, and a dispatch serves the array in order.
#include "toolkit/vst_test_toolkit.h"

#include <vestrol/evtraton.h>
#include <vestrol/inputevt.h>
#include <vestrol/listarcp.h>
#include <vestrol/rcpraton.h>
#include <vestrol/vestrol.h>

#include <companions/ubixspy.h>

#include <string>
#include <vector>

namespace {

std::vector<int> g_servidos;

void movido(EventoRaton_t *evt, void *dato)
{
    g_servidos.push_back(*static_cast<int *>(dato));
}

void sin_item(void **item) {}

class ListaLargaTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        comp_ = comp_crea(IT_AREADIB, nullptr, L"", "area", nullptr, sin_item);
        g_servidos.clear();
    }

    void TearDown() override
    {
        listarcp_destruyeListaReceptores(&lista_, rcpraton_destruye, ReceptorRaton_t);
        comp_destruye(&comp_);
        VstTestToolkit::TearDown();
    }

    ReceptorRaton_t *nuevo(int numero)
    {
        int *dato = UBIXSPY_MALLOC(int);
        *dato = numero;
        return rcpraton_creaConDato(nullptr, nullptr, nullptr, nullptr, movido, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, dato);
    }

    std::vector<ReceptorRaton_t *> llena(int num)
    {
        std::vector<ReceptorRaton_t *> receptores;
        for (int i = 0; i < num; i++) {
            receptores.push_back(nuevo(i));
            listarcp_anadeReceptor(&lista_, receptores.back(), ReceptorRaton_t);
        }
        return receptores;
    }

    std::vector<int> sirve()
    {
        g_servidos.clear();
        InputEvt_t *modificadores = inputevt_crea(FALSO, FALSO, FALSO);
        EventoRaton_t *evt = evtraton_crea(comp_, 6, 0, 1, 1, 0, modificadores, FALSO);
        UBBOOL atendido = FALSO;
        listarcp_enviaEvento(comp_, lista_, evt, rcpraton_lanza, &atendido, ReceptorRaton_t, EventoRaton_t);
        evtraton_destruye(&evt);
        inputevt_destruye(&modificadores);
        return g_servidos;
    }

    Componente_t *comp_ = nullptr;
    ListaReceptores_t *lista_ = nullptr;
};

const char DUPLICADO[] = "arr_BuscarPunteroConTipo(*lista, rc) == ULONG_MAX";

TEST_F(ListaLargaTest, ADuplicateIsRefusedWhereverItStands)
{
    std::vector<ReceptorRaton_t *> receptores = llena(100);
    for (int i : {0, 1, 30, 31, 32, 50, 99}) {
        SCOPED_TRACE(i);
        EXPECT_ERROR_INTERNO(listarcp_anadeReceptor(&lista_, receptores[i], ReceptorRaton_t), DUPLICADO);
        EXPECT_ERROR_INTERNO(listarcp_anadeReceptorAlPrincipio(&lista_, receptores[i], ReceptorRaton_t), DUPLICADO);
    }
    std::vector<int> esperados;
    for (int i = 0; i < 100; i++)
        esperados.push_back(i);
    EXPECT_EQ(sirve(), esperados);
}

TEST_F(ListaLargaTest, RemovalsAndDeletionsKeepTheRefusalInStep)
{
    std::vector<ReceptorRaton_t *> receptores = llena(40);
    // Taken back: it may come back, once, at the end or in front.
    listarcp_quitaReceptor(&lista_, receptores[5], ReceptorRaton_t);
    listarcp_anadeReceptor(&lista_, receptores[5], ReceptorRaton_t);
    EXPECT_ERROR_INTERNO(listarcp_anadeReceptor(&lista_, receptores[5], ReceptorRaton_t), DUPLICADO);
    listarcp_quitaReceptor(&lista_, receptores[7], ReceptorRaton_t);
    listarcp_anadeReceptorAlPrincipio(&lista_, receptores[7], ReceptorRaton_t);
    EXPECT_ERROR_INTERNO(listarcp_anadeReceptorAlPrincipio(&lista_, receptores[7], ReceptorRaton_t), DUPLICADO);
    // Deleted by its place (receiver 0 now stands second, behind 7).
    listarcp_borraReceptor(lista_, 1, rcpraton_destruye, ReceptorRaton_t);
    // Taking back one that is not there changes nothing.
    ReceptorRaton_t *ajeno = nuevo(-1);
    listarcp_quitaReceptor(&lista_, ajeno, ReceptorRaton_t);
    // Down to a few receivers, duplicates are still refused.
    for (int i = 8; i < 36; i++)
        listarcp_quitaReceptor(&lista_, receptores[i], ReceptorRaton_t);
    EXPECT_ERROR_INTERNO(listarcp_anadeReceptor(&lista_, receptores[36], ReceptorRaton_t), DUPLICADO);
    EXPECT_EQ(sirve(), (std::vector<int>{7, 1, 2, 3, 4, 6, 36, 37, 38, 39, 5}));
    rcpraton_destruye(&ajeno);
    for (int i = 8; i < 36; i++)
        rcpraton_destruye(&receptores[i]);
}

} // namespace
