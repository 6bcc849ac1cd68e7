<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
    <context>
        <name>zelvo</name>
        <message id="common.cancel">
            <source>common.cancel</source>
            <translation>Bekor qilish</translation>
        </message>
        <message id="common.close">
            <source>common.close</source>
            <translation>Yopish</translation>
        </message>
        <message id="common.error">
            <source>common.error</source>
            <translation>Xatolik yuz berdi</translation>
        </message>
        <message id="common.loading">
            <source>common.loading</source>
            <translation>Yuklanmoqda…</translation>
        </message>
        <message id="common.ok">
            <source>common.ok</source>
            <translation>OK</translation>
        </message>
        <message id="common.retry">
            <source>common.retry</source>
            <translation>Qayta urinish</translation>
        </message>
        <message id="player.loop_all">
            <source>player.loop_all</source>
            <translation>Hammasini takrorlash</translation>
        </message>
        <message id="player.loop_one">
            <source>player.loop_one</source>
            <translation>Bitta bobni takrorlash</translation>
        </message>
        <message id="player.minute15">
            <source>player.minute15</source>
            <translation>15 daqiqadan soʻng</translation>
        </message>
        <message id="player.minute30">
            <source>player.minute30</source>
            <translation>30 daqiqadan soʻng</translation>
        </message>
        <message id="player.minute45">
            <source>player.minute45</source>
            <translation>45 daqiqadan soʻng</translation>
        </message>
        <message id="player.minute60">
            <source>player.minute60</source>
            <translation>60 daqiqadan soʻng</translation>
        </message>
        <message id="player.one_item">
            <source>player.one_item</source>
            <translation>Bitta bob</translation>
        </message>
        <message id="player.sp_simple">
            <source>player.sp_simple</source>
            <translation>Oddiy</translation>
        </message>
        <message id="qavmirim.audiobooks">
            <source>qavmirim.audiobooks</source>
            <translation>Audiokitoblar</translation>
        </message>
        <message id="qavmirim.books">
            <source>qavmirim.books</source>
            <translation>Kitoblar</translation>
        </message>
        <message id="shop.audiobooks">
            <source>shop.audiobooks</source>
            <translation>Audiokitoblar</translation>
        </message>
        <message id="shop.books">
            <source>shop.books</source>
            <translation>Kitoblar</translation>
        </message>
        <message id="shop.qva_all">
            <source>shop.qva_all</source>
            <translation>«Qoravel» turkumi audiokitoblari</translation>
        </message>
        <message id="shop.qvb_all">
            <source>shop.qvb_all</source>
            <translation>«Qoravel» turkumi kitoblari</translation>
        </message>
        <message id="toast.library_reset">
            <source>toast.library_reset</source>
            <translation>Kutubxona fayli shikastlangan edi va qaytadan yaratildi.</translation>
        </message>
    </context>
</TS>
